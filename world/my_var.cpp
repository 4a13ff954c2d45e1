/*
 * Pairs the names of the world state's fields with their members, and resets the flags by walking
 * that same table.
 */
#include "world/my_var.hpp"

#include <array>

namespace world {

namespace {
#define TD_FLAG_ENTRY(name) FlagField{#name, &MyVar::name},
constexpr std::array kFlags{TD_MYVAR_FLAGS(TD_FLAG_ENTRY)};
#undef TD_FLAG_ENTRY

// Unlike the flags, these rows are written by hand, so a new number field needs its own row here.
constexpr std::array kNumbers{
    NumberField{"gcount", &MyVar::gcount},       NumberField{"cframe", &MyVar::cframe},
    NumberField{"symFrame1", &MyVar::symFrame1}, NumberField{"symFrame2", &MyVar::symFrame2},
    NumberField{"symFrame3", &MyVar::symFrame3},
};
}  // namespace

std::span<const FlagField> myVarFlags() {
  return kFlags;
}
std::span<const NumberField> myVarNumbers() {
  return kNumbers;
}

void MyVar::resetch() {
  for (const FlagField& flag : kFlags) this->*flag.member = false;
  symFrame1 = symFrame2 = symFrame3 = 1;
}

}  // namespace world
