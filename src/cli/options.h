// The command line of kelvaro-run.
#pragma once

#include <string>

namespace kelvaro::cli {

// The series of the module, or one of the distribution's own functions.
enum class Mode { series, ncx2pdf, ncx2cdf, ncx2inv };

struct Options {
  Mode mode = Mode::series;
  double df = 0.0;
  double max_sum = 0.0;
  double tol = 0.0;
  // ln Gamma(df / 2) unless given, which makes the densities those of the
  // noncentral chi-square distribution.
  double log_norm0 = 0.0;
  // Empty or "-" for standard input.
  std::string file;
  // --ncx2pdf, --ncx2cdf and --ncx2inv: the accurate density,
  // distribution function or quantile instead of the series, with --log
  // (density and distribution function) its logarithm and with --upper
  // (distribution function and quantile) the upper tail; the series' own
  // options are refused then.
  bool log = false;
  bool upper = false;
  bool help = false;
  bool version = false;
};

extern const char kUsage[];
// "kelvaro-run <project version>" and a line break.
extern const char kVersion[];

// Options as --name VALUE or --name=VALUE, and at most one file. Throws
// InputError for an unknown, incomplete or missing option, a value that
// is not a number, or an option the chosen mode does not take; with --help
// or --version the other options may be missing.
Options parse_options(int argc, const char* const argv[]);

}  // namespace kelvaro::cli
