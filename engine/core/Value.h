/// What files and scripts hold: null, a bool, an integer, a real, a text, an array, a dictionary or an object.
///
/// Arrays and dictionaries are shared between copies of a Value, so changing one works through a const Value too;
/// a dictionary keeps insertion order. Reading never fails: any scalar reads as any other, a missing entry is null,
/// and null or a container gives the fallback. So `event["delay"].asFloat(0.1f)` is a whole look-up with default.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Object.h"

namespace engine {

class Value {
public:
    using Array = std::vector<Value>;
    using Entry = std::pair<std::string, Value>;
    using Entries = std::vector<Entry>;

    Value();
    Value(std::nullptr_t);
    Value(bool value);
    Value(int value);
    Value(unsigned value);
    Value(std::int64_t value);
    Value(std::size_t value);
    Value(double value);
    Value(const char* text);
    Value(std::string text);
    Value(std::string_view text);
    Value(Object* object);
    Value(const Value& other);
    Value(Value&& other) noexcept;
    Value& operator=(Value other) noexcept;
    ~Value();

    static Value array(Array items = {});
    static Value arrayOfStrings(const std::vector<std::string>& texts);
    static Value dict(std::initializer_list<Entry> entries = {});

    bool isNull() const { return data_.index() == 0; }
    bool isBool() const { return std::holds_alternative<bool>(data_); }
    bool isInt() const { return std::holds_alternative<std::int64_t>(data_); }
    bool isReal() const { return std::holds_alternative<double>(data_); }
    bool isNumber() const { return isInt() || isReal(); }
    bool isString() const { return std::holds_alternative<std::string>(data_); }
    bool isScalar() const { return isBool() || isNumber() || isString(); }
    bool isArray() const { return std::holds_alternative<std::shared_ptr<Array>>(data_); }
    bool isDict() const { return std::holds_alternative<std::shared_ptr<Dictionary>>(data_); }
    /// True for anything but null (so also for false and 0): "is there a value?"
    explicit operator bool() const { return !isNull(); }

    /// A text is false when it is empty, "0" or "false".
    bool asBool(bool fallback = false) const;
    /// Truncates, and saturates at the type's limits. A text is read up to its first non-digit.
    int asInt(int fallback = 0) const;
    std::int64_t asInt64(std::int64_t fallback = 0) const;
    /// Always finite: NaN and the infinities give the fallback.
    float asFloat(float fallback = 0) const;
    double asDouble(double fallback = 0) const;
    /// A bool reads as "1" or "0".
    std::string asString(std::string_view fallback = {}) const;
    /// A text of the form "{x,y}"; anything else is the zero point.
    Point asPoint() const;
    /// The scalars of an array, as texts.
    std::vector<std::string> asStrings() const;
    template <class T = Object>
    T* asObject() const {
        return dynamic_cast<T*>(object());
    }

    /// The number of items or entries; 0 for anything that is no container.
    std::size_t size() const;
    bool empty() const { return size() == 0; }
    void clear() const;

    // Arrays. On anything else the readers see an empty array and the writers do nothing.
    const Array& items() const;
    const Value& at(std::size_t index) const;
    void push(Value item) const;
    void insertAt(std::size_t index, Value item) const;
    void setAt(std::size_t index, Value item) const;
    void eraseAt(std::size_t index) const;

    // Dictionaries, likewise.
    const Entries& entries() const;
    std::vector<std::string> keys() const;
    const Value& operator[](std::string_view key) const;
    bool has(std::string_view key) const { return !(*this)[key].isNull(); }
    void set(std::string_view key, Value value) const;
    void erase(std::string_view key) const;

    /// A new container with the same (still shared) items.
    Value shallowCopy() const;
    Value deepCopy() const;
    /// The same kind and the same content, containers compared item by item.
    bool operator==(const Value& other) const;
    /// Whether both are the very same array or dictionary.
    bool isSameAs(const Value& other) const;

private:
    struct Dictionary;
    Object* object() const;
    Array* mutableArray() const;
    Dictionary* dictionary() const;

    std::variant<std::monostate, bool, std::int64_t, double, std::string, std::shared_ptr<Array>,
                 std::shared_ptr<Dictionary>, Ref<Object>>
        data_;
};

}  // namespace engine
