#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/scene/message.h"

namespace sb {

class Component;

/// The operations of one component type that messages, timed calls and animation events may reach by
/// name. Each type builds its table once, in its static `RegisterOperations`.
class OperationTable {
public:
    using Call = std::function<void(Component&, const MessageArg&)>;

    /// The operation called `name`, or null.
    const Call* Find(std::string_view name) const;

    void AddCall(std::string name, Call call);
    bool Empty() const { return entries_.empty(); }

private:
    std::vector<std::pair<std::string, Call>> entries_;  // sorted by name
};

/// Converts a message argument to the type an operation takes; logs and refuses a mismatch.
bool ConvertArg(const MessageArg& arg, int& out, const std::string& operation);
bool ConvertArg(const MessageArg& arg, float& out, const std::string& operation);
bool ConvertArg(const MessageArg& arg, bool& out, const std::string& operation);
bool ConvertArg(const MessageArg& arg, std::string& out, const std::string& operation);

/// Registration helper handed to `T::RegisterOperations`: adapts member functions with no argument or
/// one int, float, bool, text or MessageArg argument.
template <class T>
class OperationRegistrar {
public:
    explicit OperationRegistrar(OperationTable& table) : table_(table) {}

    OperationRegistrar& Add(std::string name, void (T::*method)()) {
        table_.AddCall(std::move(name), [method](Component& c, const MessageArg&) { (static_cast<T&>(c).*method)(); });
        return *this;
    }
    OperationRegistrar& Add(std::string name, void (T::*method)(const MessageArg&)) {
        table_.AddCall(std::move(name),
                       [method](Component& c, const MessageArg& arg) { (static_cast<T&>(c).*method)(arg); });
        return *this;
    }
    template <class Arg>
    OperationRegistrar& Add(std::string name, void (T::*method)(Arg)) {
        using Plain = std::remove_cvref_t<Arg>;
        std::string label = name;
        table_.AddCall(std::move(name), [method, label](Component& c, const MessageArg& arg) {
            Plain value{};
            if (ConvertArg(arg, value, label)) (static_cast<T&>(c).*method)(value);
        });
        return *this;
    }

private:
    OperationTable& table_;
};

}  // namespace sb
