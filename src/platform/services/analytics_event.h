#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace sb {

/// A parameter value of an analytics event: an integer, a single-precision number or a text.
using AnalyticsValue = std::variant<int, float, std::string>;

/// Text-keyed parameters; kept sorted so an event always writes the same line.
using AnalyticsParams = std::map<std::string, AnalyticsValue, std::less<>>;

/// Which of the two analytics SDKs an event went through.
enum class AnalyticsSdk { Social, Mobile };

/// "social" or "mobile".
std::string_view AnalyticsSdkName(AnalyticsSdk sdk);

/// One event as the backend writes it.
struct AnalyticsEvent {
    AnalyticsSdk sdk = AnalyticsSdk::Mobile;
    std::string name;
    /// The value of an app event, the amount of a purchase.
    std::optional<float> value;
    /// Purchases only.
    std::optional<std::string> currency;
    AnalyticsParams params;
};

/// The names under which the social SDK writes an app activation and a purchase.
inline constexpr std::string_view kActivateAppEventName = "activate_app";
inline constexpr std::string_view kPurchaseEventName = "purchase";

/// The event as one line of JSON: sdk, name, value (when given), currency (purchases), params.
/// Bytes that are not UTF-8 are written as U+FFFD; numbers that are not finite as null.
std::string AnalyticsEventJson(const AnalyticsEvent& event);

/// The parameters as a JSON object (`{}` when there are none).
std::string AnalyticsParamsJson(const AnalyticsParams& params);

/// A single-precision number in JSON, with the fewest digits that read back as the same float
/// (4.99, not 4.989999771118164); null when it is not finite.
std::string AnalyticsNumberJson(float number);

}  // namespace sb
