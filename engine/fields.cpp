/*
 * Keeps the fields in the order they were added and finds them by a linear scan; a repeated name
 * throws before anything is stored.
 */
#include "engine/fields.hpp"

#include <stdexcept>

namespace engine {

void FieldTable::add(std::string name, std::function<FieldValue()> read,
                     std::function<void(const FieldValue&)> write) {
  if (find(name)) throw std::logic_error("field '" + name + "' is shown twice");
  fields_.push_back(Field{std::move(name), std::move(read), std::move(write)});
}

const Field* FieldTable::find(std::string_view name) const {
  for (const Field& field : fields_) {
    if (field.name == name) return &field;
  }
  return nullptr;
}

}  // namespace engine
