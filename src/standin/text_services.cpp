// The host's text operations: warning channel, print channel and error
// service.
#include <csetjmp>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "call_record.h"
#include "host_messages.h"
#include "mex_api.h"

namespace {

// vsnprintf consumes the argument list it reads, so the length is measured on a copy. The second
// call writes into a string sized to fit, and the +1 covers the terminating NUL that the string's
// own storage has room for. A failed or empty format gives an empty string.
std::string format_text(const char* format, std::va_list arguments) {
  std::va_list measuring;
  va_copy(measuring, arguments);
  const int length = std::vsnprintf(nullptr, 0, format, measuring);
  va_end(measuring);
  if (length <= 0) return {};
  std::string text(static_cast<std::size_t>(length), '\0');
  std::vsnprintf(text.data(), text.size() + 1, format, arguments);
  return text;
}

void record(kelvaro::standin::Channel channel, std::string text) {
  kelvaro::standin::current_call().messages.push_back(
      {channel, std::move(text)});
}

}  // namespace

// Warnings are recorded as given, without formatting.
extern "C" void mexWarnMsgTxt(const char* warning_text) {
  record(kelvaro::standin::Channel::warning, warning_text);
}

extern "C" int mexPrintf(const char* format, ...) {
  std::va_list arguments;
  va_start(arguments, format);
  std::string text = format_text(format, arguments);
  va_end(arguments);
  // Taken before the move, so the caller gets the count of characters recorded.
  const auto length = static_cast<int>(text.size());
  record(kelvaro::standin::Channel::print, std::move(text));
  return length;
}

extern "C" void mexErrMsgIdAndTxt(const char* identifier, const char* format,
                                  ...) {
  kelvaro::standin::CallRecord& call = kelvaro::standin::current_call();
  {
    std::va_list arguments;
    va_start(arguments, format);
    call.error.emplace(identifier, format_text(format, arguments));
    va_end(arguments);
  }
  // Outside call_module no stop_point has been set, so a jump has nowhere to go; the process
  // reports the message and aborts instead.
  if (!call.call_in_progress) {
    std::fprintf(stderr, "error service used outside a call: %s\n",
                 call.error->what());
    std::abort();
  }
  // Every object of this frame is gone by now; the module's frames that
  // the jump passes hold nothing with a destructor.
  std::longjmp(call.stop_point, 1);
}
