// kelvaro-run's command line.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "input_errors.h"
#include "log_gamma.h"
#include "options.h"

namespace kelvaro::cli {
namespace {

using testing::input_error_of;

// Puts the program name in front, where argv[0] would hold it, so the listed words start at index
// 1 as they would from main; the vector stays alive for the whole call, since parse_options gets
// pointers into it.
Options parse(std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), "kelvaro-run");
  return parse_options(static_cast<int>(arguments.size()), arguments.data());
}

// Every option appears once with a blank before its value and once with an equals sign, so the two
// spellings must give equal fields; the file name also moves from last to first.
TEST(ParseOptions, TakesValuesAfterABlankOrAnEqualsSign) {
  // The value "-2" starts with a dash but follows --log-norm0, so it must be taken as that
  // option's value rather than as an unknown option.
  const Options separate = parse({"--df", "3.5", "--max-sum", "1000", "--tol",
                                  "1e-12", "--log-norm0", "-2", "in.txt"});
  const Options joined = parse({"in.txt", "--df=3.5", "--max-sum=1000",
                                "--tol=1e-12", "--log-norm0=-2"});
  for (const Options& options : {separate, joined}) {
    EXPECT_EQ(options.df, 3.5);
    EXPECT_EQ(options.max_sum, 1000);
    EXPECT_EQ(options.tol, 1e-12);
    EXPECT_EQ(options.log_norm0, -2);
    EXPECT_EQ(options.file, "in.txt");
    EXPECT_FALSE(options.help);
  }
}

// The project's own ln Gamma, the same bits on every build;
// ln Gamma(1.75) = -0.08440112102048555596 (mpmath).
TEST(ParseOptions, DefaultsLogNorm0ToTheChiSquareNormaliser) {
  // With no --log-norm0, the default is ln Gamma(df / 2); here df 3.5 gives ln Gamma(1.75).
  const Options options =
      parse({"--df", "3.5", "--max-sum", "1000", "--tol", "1e-12"});
  // The equality pins the default to the bits of log_gamma, and the next line ties that value to
  // an independent reference within 1e-17.
  EXPECT_EQ(options.log_norm0, distribution::log_gamma(1.75));
  EXPECT_NEAR(options.log_norm0, -0.08440112102048555596, 1e-17);
  // With no positional word, the file name stays empty.
  EXPECT_EQ(options.file, "");
}

TEST(ParseOptions, TakesTheDensityModeWithDfAlone) {
  // The density mode needs only --df, and --max-sum and --tol are not required; --log stays off
  // unless it is given.
  const Options density = parse({"--ncx2pdf", "--df", "3.5", "in.txt"});
  EXPECT_EQ(density.mode, Mode::ncx2pdf);
  EXPECT_FALSE(density.log);
  EXPECT_EQ(density.df, 3.5);
  EXPECT_TRUE(parse({"--ncx2pdf", "--log", "--df=2"}).log);
}

TEST(ParseOptions, TakesTheDistributionFunctionModeWithItsTails) {
  const Options lower = parse({"--ncx2cdf", "--df", "3.5"});
  EXPECT_EQ(lower.mode, Mode::ncx2cdf);
  EXPECT_FALSE(lower.upper);
  // Flags may come before the mode flag, and --df=0 is accepted as a value.
  const Options upper = parse({"--upper", "--ncx2cdf", "--log", "--df=0"});
  EXPECT_TRUE(upper.upper);
  EXPECT_TRUE(upper.log);
  EXPECT_EQ(upper.df, 0.0);
}

TEST(ParseOptions, TakesTheQuantileModeWithItsTails) {
  const Options lower = parse({"--ncx2inv", "--df", "3.5"});
  EXPECT_EQ(lower.mode, Mode::ncx2inv);
  EXPECT_FALSE(lower.upper);
  EXPECT_TRUE(parse({"--upper", "--ncx2inv", "--df=0"}).upper);
}

TEST(ParseOptions, HelpNeedsNoOtherOption) {
  // --help alone passes, although the same line without it fails with "missing required option
  // --df".
  EXPECT_TRUE(parse({"--help"}).help);
}

// One command line that must fail, with the exact message it must fail with.
struct RefusedCommandLine {
  std::vector<const char*> arguments;
  const char* error;
};

// Some entries fix which check wins when several apply: {"--df=1", "-x"} reports the unknown
// option rather than the missing --max-sum, {"--tol="} reports the empty number before the missing
// --df, and two file names are reported before any missing option.
const RefusedCommandLine kRefusedCommandLines[] = {
    {{"--max-sum", "1", "--tol", "1"}, "missing required option --df"},
    {{"--df", "1", "--tol", "1"}, "missing required option --max-sum"},
    {{"--df", "1", "--max-sum", "1"}, "missing required option --tol"},
    {{"--df", "1", "--max-sum", "1", "--tol", "1", "--bogus", "2"},
     "unknown option --bogus"},
    {{"--df=1", "-x"}, "unknown option -x"},
    {{"--max-sum", "1", "--tol", "1", "--df"}, "--df needs a value"},
    {{"--df", "three"}, "--df: 'three' is not a number"},
    {{"--tol="}, "--tol: '' is not a number"},
    {{"a.txt", "b.txt"}, "more than one input file: 'a.txt' and 'b.txt'"},
    {{"--ncx2pdf"}, "missing required option --df"},
    {{"--ncx2pdf", "--df", "1", "--tol", "1"},
     "--tol is not used with --ncx2pdf, which sums the density to full "
     "accuracy by itself"},
    {{"--ncx2pdf", "--df", "1", "--max-sum", "1"},
     "--max-sum is not used with --ncx2pdf, which sums the density to full "
     "accuracy by itself"},
    {{"--ncx2pdf", "--df", "1", "--log-norm0", "1"},
     "--log-norm0 is not used with --ncx2pdf, which sums the density to "
     "full accuracy by itself"},
    {{"--log", "--df", "1", "--max-sum", "1", "--tol", "1"},
     "--log is only used with --ncx2pdf or --ncx2cdf"},
    {{"--ncx2cdf", "--df", "1", "--tol", "1"},
     "--tol is not used with --ncx2cdf, which sums the distribution function "
     "to full accuracy by itself"},
    {{"--ncx2cdf", "--df", "1", "--max-sum", "1"},
     "--max-sum is not used with --ncx2cdf, which sums the distribution "
     "function to full accuracy by itself"},
    {{"--ncx2cdf", "--df", "1", "--log-norm0", "1"},
     "--log-norm0 is not used with --ncx2cdf, which sums the distribution "
     "function to full accuracy by itself"},
    {{"--ncx2inv", "--df", "1", "--tol", "1"},
     "--tol is not used with --ncx2inv, which inverts the distribution "
     "function to full accuracy by itself"},
    {{"--ncx2inv", "--df", "1", "--max-sum", "1"},
     "--max-sum is not used with --ncx2inv, which inverts the distribution "
     "function to full accuracy by itself"},
    {{"--ncx2inv", "--df", "1", "--log-norm0", "1"},
     "--log-norm0 is not used with --ncx2inv, which inverts the "
     "distribution function to full accuracy by itself"},
    {{"--ncx2inv", "--log", "--df", "1"},
     "--log is only used with --ncx2pdf or --ncx2cdf"},
    {{"--ncx2pdf", "--upper", "--df", "1"},
     "--upper is only used with --ncx2cdf or --ncx2inv"},
    {{"--ncx2pdf", "--ncx2cdf", "--df", "1"},
     "--ncx2pdf, --ncx2cdf and --ncx2inv exclude each other"},
    {{"--ncx2inv", "--ncx2cdf", "--df", "1"},
     "--ncx2pdf, --ncx2cdf and --ncx2inv exclude each other"},
};

// Each line must fail with its own message, and the wording must match exactly, so a change to any
// message must also change the table above.
TEST(ParseOptions, RefusesMissingUnknownAndNonNumericOptions) {
  for (const RefusedCommandLine& refused : kRefusedCommandLines) {
    // The Options that parse returns is discarded, because only the error it raises is checked.
    EXPECT_EQ(input_error_of([&] { parse(refused.arguments); }), refused.error);
  }
}

}  // namespace
}  // namespace kelvaro::cli
