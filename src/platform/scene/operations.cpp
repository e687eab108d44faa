/*
 * Keeps a table of calls sorted by name for binary search, and converts a message's variant
 * argument to the type a call takes. Calls adapted by OperationRegistrar for a typed argument run
 * ConvertArg first and skip the member function when it returns false. A message without an
 * argument converts to zero, false or empty text.
 */
#include "platform/scene/operations.h"

#include "platform/core/log.h"

namespace sb {

const OperationTable::Call* OperationTable::Find(std::string_view name) const {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), name,
                               [](const auto& entry, std::string_view key) { return entry.first < key; });
    // The search yields the first entry not less than `name`, which may be a different, later one,
    // so equality is tested too.
    if (it == entries_.end() || it->first != name) return nullptr;
    return &it->second;
}

void OperationTable::AddCall(std::string name, Call call) {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), name,
                               [](const auto& entry, const std::string& key) { return entry.first < key; });
    if (it != entries_.end() && it->first == name) {
        it->second = std::move(call);  // a derived type's registration replaces its base's
        return;
    }
    // Inserting at the found position keeps the order that Find depends on. It can also move other
    // entries, so a pointer from an earlier Find must not be kept across a registration.
    entries_.emplace(it, std::move(name), std::move(call));
}

namespace {
void Mismatch(const std::string& operation, const char* wanted) {
    Log("operation " + operation + " takes " + wanted + "; the message carried another kind of value");
}
}  // namespace

bool ConvertArg(const MessageArg& arg, int& out, const std::string& operation) {
    // The comma expression assigns first and then returns true. The match is on the exact kind
    // held, so a float such as 2.0 is refused here rather than truncated.
    if (auto* i = std::get_if<int>(&arg)) return out = *i, true;
    if (std::holds_alternative<std::monostate>(arg)) return out = 0, true;
    Mismatch(operation, "an integer");
    return false;
}

bool ConvertArg(const MessageArg& arg, float& out, const std::string& operation) {
    if (auto* f = std::get_if<float>(&arg)) return out = *f, true;
    // Integers widen, so a message carrying 3 reaches a float operation as 3.0.
    if (auto* i = std::get_if<int>(&arg)) return out = static_cast<float>(*i), true;
    if (std::holds_alternative<std::monostate>(arg)) return out = 0, true;
    Mismatch(operation, "a number");
    return false;
}

bool ConvertArg(const MessageArg& arg, bool& out, const std::string& operation) {
    if (auto* b = std::get_if<bool>(&arg)) return out = *b, true;
    if (std::holds_alternative<std::monostate>(arg)) return out = false, true;
    Mismatch(operation, "a bool");
    return false;
}

bool ConvertArg(const MessageArg& arg, std::string& out, const std::string& operation) {
    if (auto* s = std::get_if<std::string>(&arg)) return out = *s, true;
    if (std::holds_alternative<std::monostate>(arg)) return out.clear(), true;
    Mismatch(operation, "a text");
    return false;
}

}  // namespace sb
