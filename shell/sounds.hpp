#pragma once
// Every sound the game plays: the music and the effects that props, the scene and the shell
// ask for by name. A sound folder that lacks one of them is refused at start-up rather than
// played in silence.

#include <array>
#include <string_view>

namespace shell {

inline constexpr std::string_view kMusic = "bg";

inline constexpr std::array<std::string_view, 11> kSoundIds{
    kMusic, "btn", "click",    "collect", "con", "correct",
    "door", "key", "numsound", "paper",   "type"};

}  // namespace shell
