// Double-double steps are exact only where each operation rounds once to a
// double. On the x87 unit (32-bit builds without SSE2 arithmetic) that
// needs precision control at 53 bits, which a host or the C runtime may
// have left at 64: the scope sets 53 bits and rounding to nearest and puts
// the caller's control word back on every way out. Elsewhere it does
// nothing.
#pragma once

namespace kelvaro {

#if defined(__i386__) && !defined(__SSE2_MATH__)
class PrecisionScope {
 public:
  PrecisionScope() {
    __asm__ volatile("fnstcw %0" : "=m"(caller_));
    // Precision control (bits 8-9) 10 = 53 bits; rounding (bits 10-11)
    // 00 = to nearest.
    const unsigned short own =
        static_cast<unsigned short>((caller_ & ~0x0f00u) | 0x0200u);
    __asm__ volatile("fldcw %0" : : "m"(own));
  }
  ~PrecisionScope() { __asm__ volatile("fldcw %0" : : "m"(caller_)); }
  PrecisionScope(const PrecisionScope&) = delete;
  PrecisionScope& operator=(const PrecisionScope&) = delete;

 private:
  unsigned short caller_;
};
#else
// User-provided, so that a scope is not an unused variable.
class PrecisionScope {
 public:
  PrecisionScope() {}
  PrecisionScope(const PrecisionScope&) = delete;
  PrecisionScope& operator=(const PrecisionScope&) = delete;
};
#endif

}  // namespace kelvaro
