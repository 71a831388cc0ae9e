// Feeds arbitrary return addresses to the payment kit as another app may open them: the payment
// app's "safepay" return and the sign-in's "platformapi" one. Any app on the phone can open an
// address of the app's scheme with any text.
#include "platform/device/PaymentKit.h"
#include "platform/foundation/RunLoop.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string url(reinterpret_cast<const char*>(data), size);
    auto& kit = platform::PaymentKit::shared();
    (void)platform::PaymentKit::hostOf(url);
    (void)kit.processOrderWithPaymentResult(url);
    (void)kit.processAuthResult(url, [](const nlohmann::json& result) { (void)result.dump(); });
    // The answers are delivered on the main loop.
    platform::RunLoop::main().runUntilIdle();
    return 0;
}
