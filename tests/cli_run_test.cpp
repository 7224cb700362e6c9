// kelvaro-run as a user runs it: its output, its messages and its exit
// status.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "evaluate_series.h"
#include "host_messages.h"
#include "log_gamma.h"
#include "ncx2_density.h"
#include "ncx2_distribution.h"
#include "ncx2_quantile.h"
#include "number_text.h"
#include "test_names.h"

namespace kelvaro {
namespace {

// The five samples in this file are the pairs of x and lambda that the tests below list: (0.1, 5),
// (1, 5), (5, 5), (20, 50) and (100, 500).
const std::string kExampleFile =
    std::string(KELVARO_EXAMPLES_DIR) + "/five_samples.txt";
// These are the options the default series mode requires. Without --log-norm0, the program takes
// ln Gamma(3.5 / 2) = ln Gamma(1.75) as its normaliser.
const std::string kExampleOptions = "--df 3.5 --max-sum 1000 --tol 1e-12";

// status holds the process's exit code, or -1 if the process did not exit normally (for example,
// if a signal killed it); no test expects -1.
struct Outcome {
  int status;
  std::string out;
  std::string err;
};

// The whole file is read byte for byte. A file that cannot be opened gives an empty string.
std::string read_file(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

// Runs kelvaro-run with the arguments (shell words) and the text on its
// standard input. Its three files are gone before anything is checked, so
// a failing test leaves none behind either.
Outcome run_kelvaro(const std::string& arguments,
                    const std::string& input = "") {
  const ::testing::TestInfo* test =
      ::testing::UnitTest::GetInstance()->current_test_info();
  // Each test gets its own file names from its suite and test name, and a parameterised test's
  // name includes its parameter. This way, tests that run at the same time never share files.
  const std::string base =
      ::testing::TempDir() +
      testing::test_name(std::string(test->test_suite_name()) + "." +
                         test->name());
  // The temporary stream is closed at the end of this statement, so the input is on disk before
  // the command starts.
  std::ofstream(base + ".in", std::ios::binary) << input;
  // The program path and the three files are quoted for the shell, but arguments is passed as it
  // stands and split into shell words. Callers must quote their own file names, as kExampleFile is
  // quoted below.
  const std::string command = std::string("'") + KELVARO_RUN_PATH + "' " +
                              arguments + " <'" + base + ".in' >'" + base +
                              ".out' 2>'" + base + ".err'";
  const int status = std::system(command.c_str());
  // std::system returns a wait status, not an exit code; WIFEXITED and WEXITSTATUS extract the
  // code.
  Outcome outcome{WIFEXITED(status) ? WEXITSTATUS(status) : -1,
                  read_file(base + ".out"), read_file(base + ".err")};
  for (const char* suffix : {".in", ".out", ".err"}) {
    std::remove((base + suffix).c_str());
  }
  return outcome;
}

// Each output line must read back as one number. A line that fails is reported with its text but
// is still counted, so a size check still sees it.
std::vector<double> densities_of(const std::string& out) {
  std::vector<double> densities;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    double value = 0.0;
    EXPECT_EQ(cli::read_number(line, value), nullptr) << line;
    densities.push_back(value);
  }
  return densities;
}

// The expected values come from calling the kernel inside the test, with the options in
// kExampleOptions. The output must match them bit for bit, which shows that printing and reading
// back lose no bits.
TEST(KelvaroRun, PrintsTheKernelsDensitiesForTheExampleFile) {
  const Outcome run = run_kelvaro(kExampleOptions + " '" + kExampleFile + "'");

  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const double x[] = {0.1, 1, 5, 20, 100};
  const double lambda[] = {5, 5, 5, 50, 500};
  std::vector<double> expected(5);
  // These are the same samples, df 3.5, max_sum 1000, 5 samples, tol 1e-12 and the default
  // normaliser ln Gamma(1.75) that the program gets.
  ASSERT_EQ(evaluate_series(x, lambda, 3.5, expected.data(), 1000, 5, 1e-12,
                            distribution::log_gamma(1.75)),
            SeriesStatus::ok);
  EXPECT_EQ(densities_of(run.out), expected);
  // The noncentral chi-square densities, by default.
  const double chi_square[] = {0.00481980663998, 0.0305340640580,
                               0.0861111372850, 0.000854598667568,
                               5.14820963107e-37};
  // Each value must agree with a reference to a relative 1e-10, about ten digits.
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(expected[i], chi_square[i], chi_square[i] * 1e-10);
  }
}

// --ncx2pdf prints the accurate density (or its logarithm) of each sample,
// to the last bit of the core's.
TEST(KelvaroRun, PrintsTheAccurateDensitiesWithNcx2pdf) {
  // --max-sum and --tol are left out because this mode refuses them.
  const Outcome run = run_kelvaro("--ncx2pdf --df 3.5 '" + kExampleFile + "'");
  const Outcome log_run =
      run_kelvaro("--ncx2pdf --df 3.5 --log '" + kExampleFile + "'");
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(log_run.status, 0) << log_run.err;
  const double x[] = {0.1, 1, 5, 20, 100};
  const double lambda[] = {5, 5, 5, 50, 500};
  std::vector<double> expected, expected_log;
  for (int i = 0; i < 5; ++i) {
    using distribution::Scale;
    expected.push_back(
        distribution::ncx2_density(x[i], 3.5, lambda[i], Scale::density));
    expected_log.push_back(
        distribution::ncx2_density(x[i], 3.5, lambda[i], Scale::log_density));
  }
  EXPECT_EQ(densities_of(run.out), expected);
  EXPECT_EQ(densities_of(log_run.out), expected_log);
  // mpmath at 30 digits; the series at tol 1e-12 stops an order of
  // magnitude short of it.
  EXPECT_NEAR(expected[4], 4.8481212333115698e-36, 4.9e-50);
}

// --ncx2cdf prints the distribution function, its upper tail with
// --upper and the logarithm with --log, to the last bit of the core's.
TEST(KelvaroRun, PrintsBothTailsOfTheDistributionWithNcx2cdf) {
  using distribution::Form;
  using distribution::Tail;
  const double x[] = {0.1, 1, 5, 20, 100};
  const double lambda[] = {5, 5, 5, 50, 500};
  struct Variant {
    const char* options;
    Tail tail;
    Form form;
  };
  const Variant variants[] = {
      {"", Tail::lower, Form::probability},
      {" --upper", Tail::upper, Form::probability},
      {" --log", Tail::lower, Form::log_probability},
      {" --upper --log", Tail::upper, Form::log_probability},
  };
  // Each variant is a separate run, with the same file and no input on standard input.
  for (const Variant& variant : variants) {
    const Outcome run =
        run_kelvaro(std::string("--ncx2cdf --df 3.5") + variant.options + " '" +
                    kExampleFile + "'");
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<double> expected;
    for (int i = 0; i < 5; ++i) {
      expected.push_back(distribution::ncx2_distribution(
          x[i], 3.5, lambda[i], variant.tail, variant.form));
    }
    EXPECT_EQ(densities_of(run.out), expected) << variant.options;
  }
  // mpmath at 40 digits: the lower tail far below the mean, which 1 minus
  // the upper tail could not give.
  EXPECT_NEAR(distribution::ncx2_distribution(100, 3.5, 500, Tail::lower,
                                              Form::probability),
              7.7163513590743339e-36, 2e-50);
}

// --ncx2inv prints the quantile of each line's p, its upper tail's with
// --upper, to the last bit of the core's.
TEST(KelvaroRun, PrintsTheQuantileInBothTailsWithNcx2inv) {
  using distribution::Tail;
  // The probabilities include the edges 0 and 1 and the tiny value 1e-300, and one line has lambda
  // 0. Each line of input is "p lambda".
  const double p[] = {1e-300, 0.25, 0.999, 1, 0};
  const double lambda[] = {5, 50, 0, 5, 5};
  const std::string input = "1e-300 5\n0.25 50\n0.999 0\n1 5\n0 5\n";
  // The same five lines are read for both tails, and the expected values come from ncx2_quantile
  // with the same tail.
  for (const Tail tail : {Tail::lower, Tail::upper}) {
    const Outcome run = run_kelvaro(std::string("--ncx2inv --df 3.5") +
                                        (tail == Tail::upper ? " --upper" : ""),
                                    input);
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<double> expected;
    for (int i = 0; i < 5; ++i) {
      expected.push_back(
          distribution::ncx2_quantile(p[i], 3.5, lambda[i], tail));
    }
    EXPECT_EQ(densities_of(run.out), expected);
  }
}

// With no file argument, or with "-", the program reads standard input; both must print exactly
// what the run on the file prints.
TEST(KelvaroRun, ReadsStandardInputLikeAFile) {
  const std::string samples = read_file(kExampleFile);
  const Outcome from_file =
      run_kelvaro(kExampleOptions + " '" + kExampleFile + "'");
  const Outcome from_input = run_kelvaro(kExampleOptions, samples);
  const Outcome from_dash = run_kelvaro(kExampleOptions + " -", samples);
  EXPECT_EQ(from_input.out, from_file.out);
  EXPECT_EQ(from_dash.out, from_file.out);
  EXPECT_EQ(from_input.status, 0);
}

// A line holding only a comment gives no sample, which is not an error: the exit status is 0 and
// both streams stay empty.
TEST(KelvaroRun, NoSamplesPrintNothing) {
  const Outcome run = run_kelvaro(kExampleOptions, "# nothing yet\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
}

// A max-sum of 40 is too small for the sample (1000, 1000). The warning names sample point 1,
// which is the second input line, so points are counted from zero. The run still succeeds and
// prints both values.
TEST(KelvaroRun, ShowsWarningsOnStandardErrorAndSucceeds) {
  const Outcome run =
      run_kelvaro("--df 3.5 --max-sum 40 --tol 1e-12", "0.1 5\n1000 1000\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err,
            "Warning: adding up of infinite sum is stopped because MAX_SUM is "
            "reached at sample point:\n1 \n");
  EXPECT_EQ(densities_of(run.out).size(), 2u);
}

TEST(KelvaroRun, HelpShowsUsage) {
  const Outcome run = run_kelvaro("--help");
  EXPECT_EQ(run.status, 0);
  // rfind with position 0 can only match at the start, so this tests that the text begins with the
  // usage prefix.
  EXPECT_EQ(run.out.rfind("usage: kelvaro-run ", 0), 0u) << run.out;
}

TEST(KelvaroRun, VersionIsTheProjects) {
  const Outcome run = run_kelvaro("--version");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, std::string("kelvaro-run ") + KELVARO_VERSION + "\n");
}

// name serves as the label in failure output and as the test's name; arguments and input are
// passed to run_kelvaro as they stand.
struct BadRun {
  const char* name;
  std::string arguments;
  const char* input;
  // The single line on standard error.
  const char* error;
};

const BadRun kBadRuns[] = {
    {"sample that is not a number", kExampleOptions, "1 5\n\n1 five\n",
     "kelvaro-run: line 3: 'five' is not a number\n"},
    {"line of three numbers", kExampleOptions, "1 5 7\n",
     "kelvaro-run: line 1: expected two numbers 'x lambda' separated by "
     "blanks or one comma\n"},
    {"missing option", "--df 3.5 --tol 1e-12", "1 5\n",
     "kelvaro-run: missing required option --max-sum\n"},
    {"unknown option", kExampleOptions + " --fast", "1 5\n",
     "kelvaro-run: unknown option --fast\n"},
    {"option that is not a number", "--df 3.5 --max-sum 1000 --tol=small",
     "1 5\n", "kelvaro-run: --tol: 'small' is not a number\n"},
    {"MAX_SUM refused by the module", "--df 3.5 --max-sum nan --tol 1e-12",
     "1 5\n",
     "kelvaro-run: input 4 (MAX_SUM) must be a number from 0 to 2147483647 "
     "after truncation toward zero (kelvaro:maxSum)\n"},
    {"series option in the distribution mode",
     "--ncx2cdf --df 3.5 --max-sum 10", "",
     "kelvaro-run: --max-sum is not used with --ncx2cdf, which sums the "
     "distribution function to full accuracy by itself\n"},
    {"series option in the quantile mode", "--ncx2inv --df 3.5 --log-norm0 1",
     "",
     "kelvaro-run: --log-norm0 is not used with --ncx2inv, which inverts "
     "the distribution function to full accuracy by itself\n"},
    {"series option in the density mode", "--ncx2pdf --df 3.5 --tol 1e-12",
     "1 5\n",
     "kelvaro-run: --tol is not used with --ncx2pdf, which sums the density "
     "to full accuracy by itself\n"},
    {"file that cannot be read", kExampleOptions + " /nonexistent/samples", "",
     "kelvaro-run: cannot read '/nonexistent/samples': No such file or "
     "directory\n"},
};

// Googletest finds this overload through the argument's namespace, so a failing case shows its
// name instead of the struct's raw bytes.
void PrintTo(const BadRun& bad, std::ostream* out) { *out << bad.name; }

class KelvaroRunRefusal : public ::testing::TestWithParam<BadRun> {};

TEST_P(KelvaroRunRefusal, ExitsWithStatusTwoAndPrintsNoDensity) {
  const BadRun& bad = GetParam();
  const Outcome run = run_kelvaro(bad.arguments, bad.input);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, bad.error);
}

// test_name turns each description into the suffix of the test's name, which run_kelvaro also uses
// for its temporary files.
INSTANTIATE_TEST_SUITE_P(KelvaroRun, KelvaroRunRefusal,
                         ::testing::ValuesIn(kBadRuns), [](const auto& info) {
                           return testing::test_name(info.param.name);
                         });

}  // namespace
}  // namespace kelvaro
