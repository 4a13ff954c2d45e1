#pragma once
// Where a picked-up item grows to before it fades into the bar, in the units of the prop that
// hands it out. Plain data: the prop tables and the tools that draw them read it.

namespace props {

struct FlyTo {
  bool inPlace = false;  // true: the item's own x and y
  double x = 0, y = 0;
  double scale = 1.5;
};

constexpr FlyTo inPlace(double scale = 1.5) {
  return FlyTo{true, 0, 0, scale};
}
constexpr FlyTo flyTo(double x, double y, double scale) {
  return FlyTo{false, x, y, scale};
}

}  // namespace props
