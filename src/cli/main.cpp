// kelvaro-run: evaluates the module on samples from a file or standard
// input through the stand-in host and prints the densities.
#include <cstdio>
#include <string>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "input_error.h"
#include "module_call.h"
#include "module_entry.h"
#include "ncx2_density.h"
#include "ncx2_distribution.h"
#include "ncx2_quantile.h"
#include "number_text.h"
#include "options.h"
#include "sample_input.h"

namespace {

constexpr int kCannotWrite = 1;
constexpr int kBadInput = 2;
constexpr int kNoModule = 3;

// The same bytes on every system: on Windows, no carriage return before
// each line feed written, and no end of input at a Ctrl-Z read.
void use_binary_streams() {
#ifdef _WIN32
  for (std::FILE* stream : {stdin, stdout, stderr}) {
    _setmode(_fileno(stream), _O_BINARY);
  }
#endif
}

int cannot_write() {
  std::perror("kelvaro-run: cannot write the densities");
  return kCannotWrite;
}

void write_text(const std::string& text, std::FILE* stream) {
  std::fwrite(text.data(), 1, text.size(), stream);
}

// --ncx2pdf, --ncx2cdf and --ncx2inv: the distribution's core itself, with no
// module or host in between.
void write_distribution_values(const kelvaro::cli::Options& options) {
  using namespace kelvaro::distribution;
  using kelvaro::cli::Mode;
  const kelvaro::cli::Samples samples =
      kelvaro::cli::read_sample_input(options.file);
  std::vector<double> values(samples.x.size());
  const Operand x{samples.x.data(), 1};
  const Operand df{&options.df, 0};
  const Operand lambda{samples.lambda.data(), 1};
  if (options.mode == Mode::ncx2pdf) {
    ncx2_densities(x, df, lambda, values.size(),
                   options.log ? Scale::log_density : Scale::density,
                   values.data());
  } else if (options.mode == Mode::ncx2inv) {
    ncx2_quantiles(x, df, lambda, values.size(),
                   options.upper ? Tail::upper : Tail::lower, values.data());
  } else {
    ncx2_distributions(
        x, df, lambda, values.size(), options.upper ? Tail::upper : Tail::lower,
        options.log ? Form::log_probability : Form::probability, values.data());
  }
  kelvaro::cli::write_number_lines(values.data(), values.size(), stdout);
}

}  // namespace

int main(int argc, char* argv[]) {
  using namespace kelvaro::cli;
  use_binary_streams();
  try {
    const Options options = parse_options(argc, argv);
    if (options.help || options.version) {
      std::fputs(options.help ? kUsage : kVersion, stdout);
      return 0;
    }
    if (options.mode != Mode::series) {
      write_distribution_values(options);
      return std::fflush(stdout) == 0 ? 0 : cannot_write();
    }
    // Before the samples are read: a missing module must not wait for
    // standard input.
    const kelvaro::standin::EntryPoint mex_function = module_entry_point();
    const kelvaro::standin::CallResult result =
        call_kelvaro(mex_function, options, read_sample_input(options.file));
    write_text(channel_text(result.messages), stderr);
    if (result.error) {
      throw InputError(std::string(result.error->what()) + " (" +
                       result.error->identifier() + ")");
    }
    const mxArray* density = result.outputs.front().get();
    write_number_lines(mxGetPr(density), mxGetNumberOfElements(density),
                       stdout);
  } catch (const InputError& error) {
    std::fprintf(stderr, "kelvaro-run: %s\n", error.what());
    return kBadInput;
  } catch (const ModuleMissing& error) {
    std::fprintf(stderr, "kelvaro-run: %s\n", error.what());
    return kNoModule;
  }
  return std::fflush(stdout) == 0 ? 0 : cannot_write();
}
