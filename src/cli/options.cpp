/*
 * Parses kelvaro-run's command line in two stages. The argument loop records flags, the mode, the
 * file and numeric values; each numeric value goes into an optional slot. The checks after the
 * loop then use the kNumericOptions table to judge each slot against the mode. Each table row
 * names its slot through a member pointer and says whether the series and distribution modes
 * require, allow or refuse it. Every rejection is an InputError, and --help or --version skip all
 * checks.
 */
#include "options.h"

#include <optional>
#include <string_view>

#include "input_error.h"
#include "log_gamma.h"
#include "number_text.h"

namespace kelvaro::cli {

// Printed by main on --help; the flags and exit statuses listed here must match parse_options and
// main.
const char kUsage[] =
    "usage: kelvaro-run --df DF --max-sum MAX_SUM --tol TOL "
    "[--log-norm0 LOG_NORM0] [FILE]\n"
    "       kelvaro-run --ncx2pdf --df DF [--log] [FILE]\n"
    "       kelvaro-run --ncx2cdf --df DF [--upper] [--log] [FILE]\n"
    "       kelvaro-run --ncx2inv --df DF [--upper] [FILE]\n"
    "\n"
    "Evaluates the kelvaro series once for all samples of FILE (standard\n"
    "input when FILE is missing or -) and prints one density per line.\n"
    "With --ncx2pdf it prints the noncentral chi-square density itself,\n"
    "accurate to about 1e-14 relative, instead of the series, and with\n"
    "--ncx2cdf the distribution function, P(X <= x), accurate alike; with\n"
    "--ncx2inv the quantile, the x with P(X <= x) = p.\n"
    "Each line of FILE holds one sample, 'x lambda' ('p lambda' for\n"
    "--ncx2inv), separated by blanks or one comma; blank lines and lines\n"
    "starting with # are skipped.\n"
    "\n"
    "  --df DF                 degrees of freedom\n"
    "  --max-sum MAX_SUM       largest series index (truncated toward zero)\n"
    "  --tol TOL               term tolerance\n"
    "  --log-norm0 LOG_NORM0   log-normaliser of index 0; by default\n"
    "                          ln Gamma(DF/2), which makes the output the\n"
    "                          noncentral chi-square density\n"
    "  --ncx2pdf               the density with DF degrees of freedom and\n"
    "                          noncentrality lambda at x, in the conventions\n"
    "                          of Octave's ncx2pdf; takes neither --max-sum,\n"
    "                          --tol nor --log-norm0\n"
    "  --ncx2cdf               the distribution function with DF degrees of\n"
    "                          freedom and noncentrality lambda at x, in the\n"
    "                          conventions of Octave's ncx2cdf; takes neither\n"
    "                          --max-sum, --tol nor --log-norm0\n"
    "  --ncx2inv               the quantile with DF degrees of freedom and\n"
    "                          noncentrality lambda at p, in the conventions\n"
    "                          of Octave's ncx2inv; takes neither --max-sum,\n"
    "                          --tol nor --log-norm0\n"
    "  --upper                 with --ncx2cdf: the upper tail P(X > x),\n"
    "                          summed by itself, accurate where it is tiny;\n"
    "                          with --ncx2inv: the x with P(X > x) = p, for\n"
    "                          p far below 1e-16\n"
    "  --log                   with --ncx2pdf or --ncx2cdf: the natural\n"
    "                          logarithm, finite where the value underflows\n"
    "  --help                  show this text\n"
    "  --version               show the version of kelvaro\n"
    "\n"
    "Options also take the form --name=VALUE. Warnings go to standard error.\n"
    "Exit status: 0 on success, warnings included; 1 when the densities\n"
    "cannot be written; 2 on bad input; 3 when the module cannot be loaded.\n";

// KELVARO_VERSION must be a string literal defined at build time, joined by literal concatenation.
const char kVersion[] = "kelvaro-run " KELVARO_VERSION "\n";

namespace {

// A slot stays empty until its option appears, which lets the checks tell given from missing; a
// repeated option overwrites the earlier value.
struct NumericOptions {
  std::optional<double> df;
  std::optional<double> max_sum;
  std::optional<double> tol;
  std::optional<double> log_norm0;
};

// required must be given, optional may be, refused must not be.
enum class Use { required, optional, refused };

struct NumericOption {
  std::string_view name;
  std::optional<double> NumericOptions::*value;
  Use series;
  // In the distribution's modes, --ncx2pdf, --ncx2cdf and --ncx2inv.
  Use distribution;
};

// Only --log-norm0 is optional in series mode, and only --df is taken by the distribution modes.
constexpr NumericOption kNumericOptions[] = {
    {"--df", &NumericOptions::df, Use::required, Use::required},
    {"--max-sum", &NumericOptions::max_sum, Use::required, Use::refused},
    {"--tol", &NumericOptions::tol, Use::required, Use::refused},
    {"--log-norm0", &NumericOptions::log_norm0, Use::optional, Use::refused},
};

struct DistributionMode {
  std::string_view flag;
  Mode mode;
  // What the mode does in place of the series' options it refuses.
  const char* work;
};

// work completes the refusal message, e.g. "--tol is not used with --ncx2pdf, which sums the
// density to full accuracy by itself".
constexpr DistributionMode kDistributionModes[] = {
    {"--ncx2pdf", Mode::ncx2pdf, "sums the density"},
    {"--ncx2cdf", Mode::ncx2cdf, "sums the distribution function"},
    {"--ncx2inv", Mode::ncx2inv, "inverts the distribution function"},
};

// Linear search; any other text gives nullptr.
const DistributionMode* find_mode(std::string_view flag) {
  for (const DistributionMode& mode : kDistributionModes) {
    if (mode.flag == flag) return &mode;
  }
  return nullptr;
}

// Reached for a "--" argument that matched no flag, so "--foo=1" throws "unknown option --foo".
const NumericOption& find_option(std::string_view name) {
  for (const NumericOption& option : kNumericOptions) {
    if (option.name == name) return option;
  }
  throw InputError("unknown option " + std::string(name));
}

// read_number returns null on success or a reason, which the error appends after the option name
// and the quoted text.
double read_value(std::string_view name, std::string_view text) {
  double value = 0.0;
  if (const char* problem = read_number(text, value)) {
    throw InputError(std::string(name) + ": '" + std::string(text) + "' " +
                     problem);
  }
  return value;
}

}  // namespace

Options parse_options(int argc, const char* const argv[]) {
  Options options;
  NumericOptions values;
  bool has_file = false;
  // Fixed flags are tested before the generic "--name" branch, so --log or --upper never consume a
  // value.
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--help") {
      options.help = true;
    } else if (argument == "--version") {
      options.version = true;
    } else if (const DistributionMode* mode = find_mode(argument)) {
      // Repeating the same mode flag is accepted; two different modes throw.
      if (options.mode != Mode::series && options.mode != mode->mode) {
        throw InputError(
            "--ncx2pdf, --ncx2cdf and --ncx2inv exclude each other");
      }
      options.mode = mode->mode;
    } else if (argument == "--log") {
      options.log = true;
    } else if (argument == "--upper") {
      options.upper = true;
    } else if (argument.substr(0, 2) == "--") {
      const std::size_t equals = argument.find('=');
      const std::string_view name = argument.substr(0, equals);
      const NumericOption& option = find_option(name);
      std::string_view text;
      // The value is everything after the first "="; "--df=" hands empty text to read_number.
      if (equals != std::string_view::npos) {
        text = argument.substr(equals + 1);
      } else if (i + 1 < argc) {
        text = argv[++i];
      } else {
        throw InputError(std::string(name) + " needs a value");
      }
      values.*option.value = read_value(name, text);
    } else if (argument.size() > 1 && argument.front() == '-') {
      throw InputError("unknown option " + std::string(argument));
    } else if (has_file) {
      throw InputError("more than one input file: '" + options.file +
                       "' and '" + std::string(argument) + "'");
    } else {
      options.file = argument;
      has_file = true;
    }
  }
  // Lets "--help" alone succeed although --df and the other required options are missing.
  if (options.help || options.version) return options;

  const bool distribution = options.mode != Mode::series;
  // Series mode equals neither mode, so --log and --upper are rejected there too.
  if (options.log && options.mode != Mode::ncx2pdf &&
      options.mode != Mode::ncx2cdf) {
    throw InputError("--log is only used with --ncx2pdf or --ncx2cdf");
  }
  if (options.upper && options.mode != Mode::ncx2cdf &&
      options.mode != Mode::ncx2inv) {
    throw InputError("--upper is only used with --ncx2cdf or --ncx2inv");
  }
  // Left empty in series mode; no option is refused there, so the text is only used when set.
  std::string mode_text;
  for (const DistributionMode& mode : kDistributionModes) {
    if (mode.mode == options.mode) {
      mode_text = std::string(mode.flag) + ", which " + mode.work;
    }
  }
  // Each option is judged by the column for the mode: "--ncx2cdf --tol 1e-9" hits refused, and
  // series without --tol hits required.
  for (const NumericOption& option : kNumericOptions) {
    const Use use = distribution ? option.distribution : option.series;
    const bool given = (values.*option.value).has_value();
    if (use == Use::required && !given) {
      throw InputError("missing required option " + std::string(option.name));
    }
    if (use == Use::refused && given) {
      throw InputError(std::string(option.name) + " is not used with " +
                       mode_text + " to full accuracy by itself");
    }
  }
  // --df is required in every mode, so the loop above has already thrown if it is absent.
  options.df = *values.df;
  // The distribution modes leave max_sum, tol and log_norm0 at their zero defaults.
  if (distribution) return options;
  // Series mode requires max_sum and tol, so both are present. log_norm0 defaults to ln Gamma(df /
  // 2), so --df 4 gives ln Gamma(2) = 0.
  options.max_sum = *values.max_sum;
  options.tol = *values.tol;
  // The project's own ln Gamma, so that every build starts the series from
  // the same bits.
  options.log_norm0 =
      values.log_norm0.value_or(distribution::log_gamma(options.df / 2));
  return options;
}

}  // namespace kelvaro::cli
