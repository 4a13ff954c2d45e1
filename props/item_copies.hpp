#pragma once
// Items as they are seen from a view other than the one where the player takes them: the tin
// on the stool across the room, the pouch on the side table, the envelope in the book on the
// lectern, the things inside the cupboards' twins. A copy shows as long as its item has not been
// taken and is gone from every view built after. Alongside them stand three chalk marks that
// show only if their field is set, which no step of the game does.
//
// Plain data: tools/propclips draws each copy with its item's picture.

#include <array>
#include <string_view>

#include "engine/binders.hpp"
#include "props/containers.hpp"

namespace props {

enum class Shows { UntilSet, OnlyWhenSet };

struct ItemCopyRow {
  std::string_view className = {};
  Flag flag = nullptr;
  std::string_view item = {};  // the bar item it pictures; "" for a mark
  Shows shows = Shows::UntilSet;
  // The view it stands in directly; "" for a copy that stands inside another clip (a twin, a
  // lock's wall copy, the pouch's copy), which places it wherever that clip stands.
  std::string_view view = {};
};

// clang-format off
inline constexpr std::array<ItemCopyRow, 28> kItemCopies{{
    {"Symbol140_46", &MyVar::paper_Taken, "Paper"},
    {"Symbol141_311", &MyVar::star1_Taken, "Star1"},
    {"Symbol142copy7_312", &MyVar::sheet1_Taken, "Sheet1"},
    {"Symbol7copy5_424", &MyVar::box_Taken, "Box"},
    {"Symbol323_325", &MyVar::box2_Taken, "Box2", Shows::UntilSet, "f2"},
    {"Symbol36copy11_318", &MyVar::piece_Taken, "Piece"},
    {"Symbol318_428", &MyVar::redpaper_Taken, "Redpaper", Shows::UntilSet, "f3"},
    {"Symbol322_433", &MyVar::star2_Taken, "Star2"},
    {"Symbol321_432", &MyVar::sheet2_Taken, "Sheet2"},
    {"Symbol10copy2_881", &MyVar::icon1_Taken, "Icon1"},
    {"Symbol328_270", &MyVar::icon2_Taken, "Icon2"},
    {"Symbol331_50", &MyVar::box3_Taken, "Box3", Shows::UntilSet, "main"},
    {"Symbol11copy10_136", &MyVar::icon3_Taken, "Icon3"},
    {"Symbol339_448", &MyVar::colorpaper_Taken, "Colorpaper"},
    {"Symbol340_449", &MyVar::key_Taken, "Key"},
    {"Symbol74copy_272", &MyVar::plate_Taken, "Plate"},
    {"Symbol346_56", &MyVar::star3_Taken, "Star3"},
    {"Symbol345_55", &MyVar::sheet3_Taken, "Sheet3"},
    {"Symbol348_327", &MyVar::lock_Taken, "Lock"},
    {"Symbol355_460", &MyVar::star4_Taken, "Star4"},
    {"Symbol354_459", &MyVar::sheet4_Taken, "Sheet4"},
    {"Symbol356_287", &MyVar::piece1_Taken, "Piece1"},
    {"Symbol357_330", &MyVar::piece2_Taken, "Piece2"},
    {"Symbol358_290", &MyVar::piece3_Taken, "Piece3"},
    {"Symbol359_470", &MyVar::board_Taken, "Board"},
    // Chalk marks on the wall by the window.
    {"Symbol3copy14_319", &MyVar::d1, "", Shows::OnlyWhenSet, "f1"},
    {"Symbol8copy5_320", &MyVar::d2, "", Shows::OnlyWhenSet, "f1"},
    {"Symbol10copy_321", &MyVar::d3, "", Shows::OnlyWhenSet, "f1"},
}};
// clang-format on

void registerItemCopies(engine::BinderRegistry& binders);

}  // namespace props
