// Whether AddressSanitizer (with LeakSanitizer) is linked in: it reserves
// address space far beyond any limit worth setting, and looks for leaks
// when the program exits.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define VANTOREL_ADDRESS_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VANTOREL_ADDRESS_SANITIZED 1
#endif
#endif

namespace vantorel::platform {

#ifdef VANTOREL_ADDRESS_SANITIZED
inline constexpr bool kSanitized = true;
#else
inline constexpr bool kSanitized = false;
#endif

}  // namespace vantorel::platform
