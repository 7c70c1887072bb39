/*
 * Holds one of eight kinds in a variant and converts between the scalar kinds on reading. Arrays
 * and dictionaries sit behind shared pointers, so copying a Value copies the pointer, and a writer
 * called on one copy shows in the others. The private accessors give a null pointer for the wrong
 * kind; readers turn that into a static empty container or null value, writers into no action.
 * Dictionary changes go through set, erase and clear, which together keep the keys unique and the
 * look-up index in step with the entries.
 */
#include "engine/core/Value.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <limits>
#include <unordered_map>

#include "engine/core/Text.h"

namespace engine {
namespace {

const Value& nullValue() {
    static const Value null;
    return null;
}

// Converting a double outside the integer's range is undefined, so the number is clamped just
// inside it: 1e300 gives 9200000000000000000. NaN passes through clamp unchanged, so callers must
// test for it first.
std::int64_t saturated(double number) {
    constexpr double kLimit = 9.2e18;
    return static_cast<std::int64_t>(std::clamp(number, -kLimit, kLimit));
}

// from_chars stops at the first character that does not belong, so "12px" gives 12. It reports an
// error for a leading space, a plus sign or an overflow, and intValue then decides.
std::int64_t leadingInteger(std::string_view text) {
    std::int64_t number = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), number);
    return result.ec == std::errc() ? number : intValue(text);
}

// False for NaN as well, since a comparison with NaN is false.
bool fitsFloat(double number) {
    return std::abs(number) <= std::numeric_limits<float>::max();
}

}  // namespace

/// Entries in insertion order. Small dictionaries are searched; large ones, a sheet's frames say, get an index.
struct Value::Dictionary {
    static constexpr std::size_t kIndexedSize = 24;

    Entries entries;
    // Maps a key to its position in entries and covers the first index.size() of them. It lags
    // behind after an append and has to be emptied when positions shift.
    std::unordered_map<std::string, std::size_t> index;

    // The returned pointer lies inside entries and holds only until an entry is added or removed.
    Value* find(std::string_view key) {
        if (entries.size() < kIndexedSize) {
            for (Entry& entry : entries) {
                if (entry.first == key) return &entry.second;
            }
            return nullptr;
        }
        // Catches up on what was appended since the last look-up: with 24 keys indexed and 26
        // entries, only positions 24 and 25 are added. This counts on unique keys, because a
        // repeated one would not make the index grow.
        for (std::size_t i = index.size(); i < entries.size(); ++i) index.emplace(entries[i].first, i);
        const auto found = index.find(std::string(key));
        return found == index.end() ? nullptr : &entries[found->second].second;
    }
};

Value::Value() = default;
Value::Value(std::nullptr_t) {}
Value::Value(bool value) : data_(value) {}
Value::Value(int value) : data_(std::int64_t{value}) {}
Value::Value(unsigned value) : data_(std::int64_t{value}) {}
Value::Value(std::int64_t value) : data_(value) {}
Value::Value(std::size_t value) : data_(static_cast<std::int64_t>(value)) {}
Value::Value(double value) : data_(value) {}
// A null pointer makes a null value; std::string must not be built from one.
Value::Value(const char* text) {
    if (text) data_ = std::string(text);
}
Value::Value(std::string text) : data_(std::move(text)) {}
Value::Value(std::string_view text) : data_(std::string(text)) {}
Value::Value(Object* object) {
    if (object) data_ = Ref<Object>(object);
}
Value::Value(const Value& other) = default;
// Leaves the source null. A plain variant move would leave an emptied pointer behind, and isArray
// or isDict would still answer true.
Value::Value(Value&& other) noexcept : data_(std::exchange(other.data_, {})) {}
Value::~Value() = default;

// The argument is a copy of its own, so `v = v["child"]` works: the child is held before the old
// dictionary is let go.
Value& Value::operator=(Value other) noexcept {
    data_ = std::move(other.data_);
    return *this;
}

Value Value::array(Array items) {
    Value result;
    result.data_ = std::make_shared<Array>(std::move(items));
    return result;
}

Value Value::arrayOfStrings(const std::vector<std::string>& texts) {
    return array({texts.begin(), texts.end()});
}

Value Value::dict(std::initializer_list<Entry> entries) {
    Value result;
    result.data_ = std::make_shared<Dictionary>();
    // Going through set keeps keys unique: {"a", 1} followed by {"a", 2} leaves one entry holding
    // 2.
    for (const Entry& entry : entries) result.set(entry.first, entry.second);
    return result;
}

bool Value::asBool(bool fallback) const {
    // Only these exact texts are false, so "0.0" and "no" are true.
    if (const auto* text = std::get_if<std::string>(&data_)) return !text->empty() && *text != "0" && *text != "false";
    // A NaN or infinite real reads as false, not as the fallback, because asDouble is asked with
    // its default of 0.
    return isScalar() ? asDouble() != 0 : fallback;
}

int Value::asInt(int fallback) const {
    using Limits = std::numeric_limits<int>;
    // Clamping in 64 bits before narrowing keeps 3000000000 from wrapping; it becomes 2147483647.
    return static_cast<int>(std::clamp<std::int64_t>(asInt64(fallback), Limits::min(), Limits::max()));
}

std::int64_t Value::asInt64(std::int64_t fallback) const {
    if (const auto* number = std::get_if<std::int64_t>(&data_)) return *number;
    if (const auto* flag = std::get_if<bool>(&data_)) return *flag;
    // The cast drops the fraction towards zero, so -2.7 gives -2.
    if (const auto* real = std::get_if<double>(&data_)) return std::isfinite(*real) ? saturated(*real) : fallback;
    if (const auto* text = std::get_if<std::string>(&data_)) return *text == "true" ? 1 : leadingInteger(*text);
    return fallback;
}

float Value::asFloat(float fallback) const {
    const double number = asDouble(fallback);
    // A finite double may still be too large for a float: 1e39 gives the fallback.
    return fitsFloat(number) ? static_cast<float>(number) : fallback;
}

double Value::asDouble(double fallback) const {
    if (const auto* real = std::get_if<double>(&data_)) return std::isfinite(*real) ? *real : fallback;
    if (const auto* text = std::get_if<std::string>(&data_)) return *text == "true" ? 1 : doubleValue(*text);
    // Only a bool or an integer gets this far as a scalar. Integers beyond 2^53 may be rounded.
    return isScalar() ? static_cast<double>(asInt64()) : fallback;
}

std::string Value::asString(std::string_view fallback) const {
    if (const auto* text = std::get_if<std::string>(&data_)) return *text;
    if (const auto* real = std::get_if<double>(&data_)) {
        // A real that came from a float reads as that float would: "0.1", not its long tail.
        const bool wasFloat = fitsFloat(*real) && static_cast<float>(*real) == *real;
        // The float 0.1f is held as 0.10000000149011612 and prints as "0.1"; 1.0 / 3 equals no
        // float and keeps its double digits.
        return wasFloat ? fmt::format("{}", static_cast<float>(*real)) : fmt::format("{}", *real);
    }
    return isScalar() ? std::to_string(asInt64()) : std::string(fallback);
}

Point Value::asPoint() const {
    const auto* text = std::get_if<std::string>(&data_);
    return text ? pointValue(*text) : Point();
}

std::vector<std::string> Value::asStrings() const {
    std::vector<std::string> texts;
    for (const Value& item : items()) {
        // Nulls, containers and objects are left out, so positions can shift: ["a", null, 3] gives
        // "a" and "3".
        if (item.isScalar()) texts.push_back(item.asString());
    }
    return texts;
}

Object* Value::object() const {
    const auto* held = std::get_if<Ref<Object>>(&data_);
    return held ? held->get() : nullptr;
}

// A plain pointer from a const method: the constness of a Value covers which array it holds, not
// the array's content.
Value::Array* Value::mutableArray() const {
    const auto* held = std::get_if<std::shared_ptr<Array>>(&data_);
    return held ? held->get() : nullptr;
}

Value::Dictionary* Value::dictionary() const {
    const auto* held = std::get_if<std::shared_ptr<Dictionary>>(&data_);
    return held ? held->get() : nullptr;
}

std::size_t Value::size() const {
    return isArray() ? items().size() : entries().size();
}

void Value::clear() const {
    if (Array* held = mutableArray()) held->clear();
    // Entries and index go together; a leftover index would send find to positions that no longer
    // exist.
    if (Dictionary* held = dictionary()) *held = {};
}

const Value::Array& Value::items() const {
    static const Array none;
    const Array* held = mutableArray();
    return held ? *held : none;
}

const Value& Value::at(std::size_t index) const {
    return index < items().size() ? items()[index] : nullValue();
}

// Taking the item by value lets an array push one of its own elements, which is copied before the
// storage can move.
void Value::push(Value item) const {
    if (Array* held = mutableArray()) held->push_back(std::move(item));
}

void Value::insertAt(std::size_t index, Value item) const {
    Array* held = mutableArray();
    // An index past the end appends: 10 in an array of 3 inserts at 3.
    if (held) held->insert(held->begin() + std::ptrdiff_t(std::min(index, held->size())), std::move(item));
}

void Value::setAt(std::size_t index, Value item) const {
    // items() is empty for anything but an array, so a passed range check also proves that
    // mutableArray is not null.
    if (index < items().size()) (*mutableArray())[index] = std::move(item);
}

void Value::eraseAt(std::size_t index) const {
    if (index < items().size()) mutableArray()->erase(mutableArray()->begin() + std::ptrdiff_t(index));
}

const Value::Entries& Value::entries() const {
    static const Entries none;
    const Dictionary* held = dictionary();
    return held ? held->entries : none;
}

std::vector<std::string> Value::keys() const {
    std::vector<std::string> names;
    for (const Entry& entry : entries()) names.push_back(entry.first);
    return names;
}

// The reference points into the dictionary; copy the value if a key may be added or erased while
// it is in use. A missing key and a stored null look alike.
const Value& Value::operator[](std::string_view key) const {
    Dictionary* held = dictionary();
    const Value* found = held ? held->find(key) : nullptr;
    return found ? *found : nullValue();
}

void Value::set(std::string_view key, Value value) const {
    Dictionary* held = dictionary();
    if (!held) return;
    // A known key keeps its place in the order. A null value is stored like any other: it counts
    // in size, though has answers false.
    if (Value* found = held->find(key)) {
        *found = std::move(value);
    } else {
        held->entries.emplace_back(std::string(key), std::move(value));
    }
}

void Value::erase(std::string_view key) const {
    Dictionary* held = dictionary();
    if (!held) return;
    const auto found = std::find_if(held->entries.begin(), held->entries.end(),
                                    [key](const Entry& entry) { return entry.first == key; });
    if (found == held->entries.end()) return;
    held->entries.erase(found);
    // Every later entry has moved down by one, so the stored positions are stale. The next find on
    // a large dictionary rebuilds them.
    held->index.clear();
}

Value Value::shallowCopy() const {
    if (isArray()) return array(items());
    if (!isDict()) return *this;
    Value copy = dict();
    // Only the entries are copied; the new dictionary builds its own index when it needs one.
    copy.dictionary()->entries = entries();
    return copy;
}

// Copies the outer container first and then replaces its items, so the source stays untouched.
// Objects remain shared. A container that holds itself, directly or deeper down, would make this
// recurse without end.
Value Value::deepCopy() const {
    Value copy = shallowCopy();
    if (Array* held = copy.mutableArray()) {
        for (Value& item : *held) item = item.deepCopy();
    }
    if (Dictionary* held = copy.dictionary()) {
        for (Entry& entry : held->entries) entry.second = entry.second.deepCopy();
    }
    return copy;
}

// Kinds must match, so the integer 1 differs from the real 1.0 and from true. Containers are
// compared by content, since data_ alone would compare their pointers. Dictionary entries are
// looked up by key, so their order does not matter.
bool Value::operator==(const Value& other) const {
    if (data_.index() != other.data_.index()) return false;
    if (isArray()) return items() == other.items();
    if (!isDict()) return data_ == other.data_;
    return size() == other.size() && std::all_of(entries().begin(), entries().end(), [&](const Entry& entry) {
               return other[entry.first] == entry.second;
           });
}

bool Value::isSameAs(const Value& other) const {
    // Here the pointer comparison is what is wanted. Two scalars give false even when they are
    // equal.
    return (isArray() || isDict()) && data_ == other.data_;
}

}  // namespace engine
