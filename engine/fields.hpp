#pragma once
// Named fields a behaviour shows to tools: the automation driver reads them for `expect` and
// writes the writable ones for `set`. Typed, so that the tool formats and parses the values
// and no game code deals in text.

#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

using FieldValue = std::variant<bool, int, double, std::string>;

struct Field {
  std::string name;
  std::function<FieldValue()> read;
  // Empty for a field tools may only read. Takes a value of the type read() gives.
  std::function<void(const FieldValue&)> write;
};

class FieldTable {
 public:
  // A field bound to a variable that outlives the table (a member of the table's owner).
  template <class T>
  void bind(std::string name, T& variable) {
    add(
        std::move(name), [&variable] { return FieldValue(variable); },
        [&variable](const FieldValue& value) { variable = std::get<T>(value); });
  }
  // A field tools can only read.
  template <class T>
  void show(std::string name, const T& variable) {
    add(std::move(name), [&variable] { return FieldValue(variable); }, {});
  }
  void add(std::string name, std::function<FieldValue()> read,
           std::function<void(const FieldValue&)> write = {});

  // The field of this name, or null.
  const Field* find(std::string_view name) const;
  const std::vector<Field>& all() const { return fields_; }

 private:
  std::vector<Field> fields_;
};

}  // namespace engine
