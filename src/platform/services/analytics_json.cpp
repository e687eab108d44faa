/*
 * Builds compact JSON text for whole analytics events, for parameter lists and for single numbers.
 * Each is first put together as a JSON value that keeps its keys in insertion order, and one
 * shared dump step then turns it into text. Floats pass through a helper on the way, so that they
 * are written briefly and non-finite ones become null.
 */
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "platform/services/analytics_event.h"

namespace sb {

namespace {

using Json = nlohmann::ordered_json;

// The double whose shortest decimal form is the float's own; nlohmann then writes that form.
// (std::to_chars for floats is missing from the web build's library.)
double ShortestDouble(float number) {
    char text[32];
    // 0.1f already reads back equal from "0.1" at six digits; widened directly to double it would
    // be written as 0.10000000149011612.
    for (int digits = 6; digits < 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(number));
        if (std::strtof(text, nullptr) == number) return std::strtod(text, nullptr);
    }
    // Nine significant digits identify every float, so no check is needed.
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(number));
    return std::strtod(text, nullptr);
}

Json NumberJson(float number) {
    if (!std::isfinite(number)) return nullptr;
    return ShortestDouble(number);
}

Json ParamsObject(const AnalyticsParams& params) {
    Json object = Json::object();
    for (const auto& [key, value] : params) {
        if (const int* integer = std::get_if<int>(&value))
            object[key] = *integer;
        else if (const float* number = std::get_if<float>(&value))
            object[key] = NumberJson(*number);
        else
            object[key] = std::get<std::string>(value);
    }
    return object;
}

// Indent -1 keeps the text on one line. Invalid UTF-8 is replaced; the default handler would
// throw.
std::string Dump(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace

std::string_view AnalyticsSdkName(AnalyticsSdk sdk) { return sdk == AnalyticsSdk::Social ? "social" : "mobile"; }

std::string AnalyticsEventJson(const AnalyticsEvent& event) {
    Json line = Json::object();
    line["sdk"] = AnalyticsSdkName(event.sdk);
    line["name"] = event.name;
    if (event.value) line["value"] = NumberJson(*event.value);
    if (event.currency) line["currency"] = *event.currency;
    line["params"] = ParamsObject(event.params);
    return Dump(line);
}

std::string AnalyticsParamsJson(const AnalyticsParams& params) { return Dump(ParamsObject(params)); }

std::string AnalyticsNumberJson(float number) { return Dump(NumberJson(number)); }

}  // namespace sb
