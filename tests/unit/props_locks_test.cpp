// The code locks on the real assets: every text-field lock with its code before and after its
// clue, wrong codes, small letters, the item it uses up, what it opens and the frames on which
// input is blocked and given back, and its pose when shown solved; the copies on the walls; the
// letter panel's spellings and its deaf moment; the keypad's counted taps.

#include <functional>

#include "props/answer_signs.hpp"
#include "props/containers.hpp"
#include "props/keypad.hpp"
#include "props/letter_panel.hpp"
#include "props/lock_twins.hpp"
#include "props/ready_lamp.hpp"
#include "props/text_locks.hpp"
#include "props_fixture.hpp"

namespace world::testing {
namespace {

using props::LockOpening;
using props::TextLockRow;

// Common ground for the three kinds of code lock below: finding a lock and its windows, clearing
// the sounds heard so far, and asking whether an item is still in the bar. Clips found here are
// good for one visit, as entering a view builds it anew.
class LockTest : public PropTest {
 protected:
  engine::Clip& shown(std::string_view className) { return prop(className); }
  // Windows are counted from 1, so the last one of a lock is window(lock, row.fields()).
  engine::TextField& window(engine::Clip& lock, int k) {
    return lock.needAs<engine::TextField>("txt" + std::to_string(k));
  }
  // A successful heard() uses up what it found in the log, so each sound is asked for until none
  // is left. Sounds outside this list stay in the log.
  void forgetSounds() {
    for (const char* sound : {"type", "correct", "door", "click", "collect"})
      while (heard(sound)) {
      }
  }
  bool inBar(std::string_view item) { return scene->bar().holds(scene->item(item)); }

  // The clip that plays the opening of a solved lock.
  engine::Clip& opening(engine::Clip& lock, const TextLockRow& row) {
    // A compartment is a child clip of the lock and a built-in opening is played by the lock
    // itself. In the two container cases the lock sits on the closed container, so its parent is
    // the clip that moves.
    switch (row.opening) {
      case LockOpening::Compartment:
        return lock.needAs<engine::Clip>("compartment");
      case LockOpening::BuiltIn:
        return lock;
      case LockOpening::Container:
      case LockOpening::ContainerCopy:
        break;
    }
    return *lock.parent()->asClip();
  }
};

// Takes each lock through a whole solution: the right code refused before its clue, accepted in
// small letters after it, then the pause, the opening run and the moment input comes back. Locks
// without a clue skip the refusal.
TEST_F(LockTest, EveryTextLockTakesItsCodeOnlyOnceItsClueIsFound) {
  for (const TextLockRow& row : props::kTextLocks) {
    SCOPED_TRACE("lock " + std::to_string(row.number));
    state().resetch();
    if (!row.usesUp.empty()) give(row.usesUp);
    enter(row.view);
    // A pointer rather than a reference, because the lock is looked up again after the view is
    // re-entered below.
    engine::Clip* lock = &shown(row.className);
    EXPECT_TRUE(window(*lock, 1).focused());

    if (row.needs) {
      ASSERT_FALSE(driver->type(std::string(row.code)));
      EXPECT_FALSE(state().*row.sets) << "the right code before its clue";
      EXPECT_FALSE(heard("correct"));
      // Twice the 500 ms opening delay, so an opening that was wrongly scheduled would have shown
      // by now.
      driver->wait(1000);
      EXPECT_EQ(lock->currentFrame(), 1);
      if (!row.usesUp.empty()) {
        EXPECT_TRUE(inBar(row.usesUp));
      }
      // Found elsewhere: the lock is shown afresh, empty, and takes the code typed again.
      state().*row.needs = true;
      enter(row.view);
      lock = &shown(row.className);
      EXPECT_EQ(window(*lock, row.fields()).text(), "");
    }

    std::string small(row.code);
    // Digits pass through tolower unchanged. The cast to unsigned char is needed because tolower
    // is undefined for negative char values.
    for (char& c : small) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    ASSERT_FALSE(driver->type(small));
    EXPECT_TRUE(state().*row.sets);
    EXPECT_TRUE(heard("correct"));
    EXPECT_TRUE(blocked());
    EXPECT_FALSE(window(*lock, 1).input()) << "the windows take nothing more";
    if (!row.usesUp.empty()) {
      EXPECT_FALSE(inBar(row.usesUp));
      EXPECT_FALSE(scene->item(row.usesUp).visible());
    }
    // Stopping 1 ms short and then waiting that last millisecond pins the delay exactly: still
    // shut at 499 ms, moving at 500.
    driver->wait(props::kOpeningDelayMs - 1);
    EXPECT_EQ(lock->currentFrame(), 1) << "nothing opens for 500 ms";
    engine::Clip& lockBefore = *lock;
    // The holder is fetched before the last millisecond passes. When a container opens, its lock
    // goes away with the closed frame and could no longer be asked for its parent.
    engine::Clip* holder = lock->parent()->asClip();
    driver->wait(1);
    engine::Clip& run = row.opensContainer() ? *holder : opening(lockBefore, row);
    if (row.opensContainer()) {
      EXPECT_EQ(run.currentFrame(), 2);
    }

    // The run keeps input blocked to its last frame, which gives it back; then it rests on "a3".
    driver->frames(1);
    int rest = run.frameOf("a3");
    while (run.playing() && run.currentFrame() < rest) {
      // Input is given back on the frame just before the rest. If "a3" starts on frame 20, frames
      // up to 18 must be blocked and frame 19 must be free.
      EXPECT_EQ(blocked(), run.currentFrame() + 1 != rest) << "frame " << run.currentFrame();
      driver->frames(1);
    }
    EXPECT_EQ(run.currentLabel(), "a3");
    EXPECT_FALSE(run.playing());
    EXPECT_FALSE(blocked());
  }
}

TEST_F(LockTest, AWrongCharacterAnywhereKeepsTheLockShut) {
  for (const TextLockRow& row : props::kTextLocks) {
    for (int wrong = 0; wrong < row.fields(); ++wrong) {
      SCOPED_TRACE("lock " + std::to_string(row.number) + " wrong at " + std::to_string(wrong));
      state().resetch();
      // With the clue already found, the wrong character is the one thing left that can keep the
      // lock shut.
      if (row.needs) state().*row.needs = true;
      enter(row.view);
      std::string code(row.code);
      char& c = code[static_cast<std::size_t>(wrong)];
      // Picks a neighbour that is still a digit or a capital letter: '4' becomes '5' and 'A'
      // becomes 'B', while '9' and 'Z' step back to '8' and 'Y' so as not to run into other
      // characters.
      c = c == '9' ? '8' : c == 'Z' ? 'Y' : static_cast<char>(c + 1);
      ASSERT_FALSE(driver->type(code));
      EXPECT_FALSE(state().*row.sets);
      EXPECT_FALSE(blocked());
    }
  }
}

// A lock takes the focus by itself as its view is shown, without raising an on-screen keyboard;
// the player's tap on a window raises it, and leaving the view takes focus and keyboard away.
TEST_F(LockTest, TheKeyboardComesWithATapOnAWindowAndGoesWithTheView) {
  for (const TextLockRow& row : props::kTextLocks) {
    SCOPED_TRACE("lock " + std::to_string(row.number));
    state().resetch();
    enter(row.view);
    engine::Clip& lock = shown(row.className);
    EXPECT_EQ(rt().focus(), &window(lock, 1));
    EXPECT_FALSE(rt().keyboardShown());
    // The "@" step of the path finds the lock by its class, so the same path works whatever name
    // the lock has in its view.
    auto failed = driver->tap("gameAll.games.@" + std::string(row.className) + ".txt2");
    ASSERT_FALSE(failed) << failed->found;
    EXPECT_EQ(rt().focus(), &window(lock, 2));
    EXPECT_TRUE(rt().keyboardShown());
    // A lock that stands in "f1" itself needs another view to leave for, or it would not be left
    // at all.
    goTo(row.view == "f1" ? "main" : "f1");
    EXPECT_EQ(rt().focus(), nullptr);
    EXPECT_FALSE(rt().keyboardShown());
  }
}

TEST_F(LockTest, ASolvedLockIsShownInItsSolvedPoseAtOnceAndSilently) {
  for (const TextLockRow& row : props::kTextLocks) {
    SCOPED_TRACE("lock " + std::to_string(row.number));
    state().resetch();
    state().*row.sets = true;
    // The safe keeps a second flag for its compartment having been opened. With the first flag
    // alone the compartment would still play its opening instead of standing open.
    if (row.opening == LockOpening::Compartment) state().n32aopen1 = true;
    forgetSounds();
    enter(row.view);
    switch (row.opening) {
      case LockOpening::Compartment:
        EXPECT_EQ(shown(row.className).currentFrame(), 2);
        EXPECT_EQ(shown(props::kSafeCompartment.className).currentLabel(), "a3");
        break;
      case LockOpening::BuiltIn:
        EXPECT_EQ(shown(row.className).currentLabel(), "a3");
        break;
      case LockOpening::Container:
      case LockOpening::ContainerCopy:
        // The cupboard stands open, its lock gone with its closed frame.
        EXPECT_EQ(findClass(row.className), nullptr);
        break;
    }
    EXPECT_EQ(rt().focus(), nullptr);
    EXPECT_FALSE(blocked());
    // Some frames are played before listening, so that a sound started late by a timeline is
    // caught as well.
    driver->frames(20);
    EXPECT_FALSE(heard("door"));
    EXPECT_FALSE(heard("correct"));
  }
}

// Follows a piece from the wall's copy to the close-up, into the bar and back, checking that the
// one taken flag hides it in both places on later visits.
TEST_F(LockTest, APieceTakenFromItsCompartmentStaysGoneOnTheLockAndItsCopy) {
  struct Case {
    int lock;
    std::string_view holderClass;  // where the piece stands
    std::string_view copyClass;    // the copy on the wall that shows it
    std::string_view wall;
  };
  const Case cases[] = {
      {1, props::kSafeCompartment.className, props::kSafeCompartment.twinClass, "f1"},
      {2, "Symbol114copy5_1028", "Symbol114copy6_329", "f2"},
      {3, "Symbol117_1029", "Symbol117copy2_289", "f1"},
  };
  for (const Case& c : cases) {
    const TextLockRow& row = props::textLockRow(c.lock);
    SCOPED_TRACE("lock " + std::to_string(c.lock));
    state().resetch();
    state().*row.sets = true;
    // Matters for lock 1, whose compartment should already be at rest so that the piece can be
    // tapped at once.
    state().n32aopen1 = true;
    enter(c.wall);
    EXPECT_TRUE(shown(c.copyClass).need(row.piece.child).visible());
    enter(row.view);
    engine::Clip& holder = shown(c.holderClass);
    engine::DisplayObject& piece = holder.need(row.piece.child);
    ASSERT_TRUE(piece.visible());
    // The safe's piece lies one level deeper, under "door.compartment", while the other two lie
    // directly under "door".
    ASSERT_FALSE(driver->tap("gameAll.games.door" +
                             std::string(c.lock == 1 ? ".compartment." : ".") +
                             std::string(row.piece.child)));
    EXPECT_TRUE(state().*row.piece.taken);
    // The pick-up is checked in two stages: at 300 ms the piece has reached its enlarged scale,
    // and 600 ms later it has arrived in the bar and input is free.
    driver->wait(300);
    EXPECT_DOUBLE_EQ(piece.scaleX(), row.piece.scale);
    driver->wait(600);
    EXPECT_TRUE(inBar(row.piece.barItem));
    EXPECT_FALSE(blocked());
    enter(row.view);
    EXPECT_FALSE(shown(c.holderClass).need(row.piece.child).visible());
    enter(c.wall);
    EXPECT_FALSE(shown(c.copyClass).need(row.piece.child).visible());
  }
}

TEST_F(LockTest, TheSafesCopyOpensItsCompartmentOnceSilentlyWithoutTakingInput) {
  // The safe is solved but its compartment not yet marked as opened. This is the state in which
  // the copy on the wall plays the opening itself and then sets the second flag, so the next visit
  // finds it at rest.
  state().n32aopen = true;
  forgetSounds();
  enter("f1");
  engine::Clip& copy = shown(props::kSafeCompartment.twinClass);
  EXPECT_TRUE(copy.playing());
  driver->frames(props::kCompartmentOpen);
  EXPECT_EQ(copy.currentLabel(), "a3");
  EXPECT_TRUE(state().n32aopen1);
  EXPECT_FALSE(heard("door"));
  EXPECT_FALSE(blocked());
  enter("f1");
  EXPECT_EQ(shown(props::kSafeCompartment.twinClass).currentLabel(), "a3");
  EXPECT_FALSE(shown(props::kSafeCompartment.twinClass).playing());
}

TEST_F(LockTest, TheFacesOfTheLetterLockStandStillOnTheCupboardAndItsCopy) {
  state().jaggyopen = true;
  enter("f7");
  engine::Clip& face = shown("Symbol26copy4_802");
  EXPECT_EQ(face.currentFrame(), 1);
  EXPECT_FALSE(face.playing());
  enter("f2");
  EXPECT_FALSE(shown("Symbol26copy_310").playing());
  // With the state cleared the wall shows a different face clip in place of the one on the opened
  // cupboard, so the second class must be absent.
  state().resetch();
  enter("f2");
  EXPECT_FALSE(shown("Symbol26copy5_797").playing());
  EXPECT_EQ(findClass("Symbol26copy_310"), nullptr);
}

// A readiness lamp covers nothing of its lock or puzzle: its glass disc stands clear of every
// other part it sits beside (the windows, the engraved emblems, the dials, the keys), whatever
// it stands on aside. All of them, in every view, on their first pose.
TEST_F(LockTest, EveryReadinessLampStandsClearOfWhatItSitsBeside) {
  int lamps = 0;
  for (int n = 1; n <= 38; ++n) {
    std::string view = "f" + std::to_string(n);
    enter(view);
    std::function<void(engine::Container&)> walk = [&](engine::Container& at) {
      for (std::size_t i = 0; i < at.numChildren(); ++i) {
        engine::DisplayObject& lamp = at.childAt(i);
        if (auto* inner = lamp.asContainer()) walk(*inner);
        if (lamp.name() != props::kReadyLamp || !lamp.visible()) continue;
        ++lamps;
        platform::Point centre = lamp.localToGlobal({0, 0});
        double r = props::kReadyLampAcross / 2 * (lamp.localToGlobal({1, 0}).x - centre.x);
        platform::Rect disc{centre.x - r, centre.y - r, 2 * r, 2 * r};
        for (std::size_t j = 0; j < at.numChildren(); ++j) {
          engine::DisplayObject& other = at.childAt(j);
          if (j == i || !other.visible()) continue;
          // The glint that flares over a solved puzzle may pass over its lamp.
          if (auto* clip = other.asClip();
              clip && clip->symbol().className == props::kSolvedGlintSymbol)
            continue;
          platform::Rect b = other.bounds(nullptr);
          bool under = b.x <= disc.x && b.y <= disc.y && b.right() >= disc.right() &&
                       b.bottom() >= disc.bottom();
          // A part is taken as the oval its box holds, so that round dials and wheels whose
          // boxes' corners meet near the lamp do not count.
          double dx = (centre.x - (b.x + b.width / 2)) / (b.width / 2 + r);
          double dy = (centre.y - (b.y + b.height / 2)) / (b.height / 2 + r);
          bool covers = dx * dx + dy * dy < 1;
          EXPECT_FALSE(covers && !under) << view << ": the lamp of " << path(*at.asClip())
                                         << " covers child " << j << " (" << other.name() << ")";
        }
      }
    };
    walk(scene->clip());
  }
  EXPECT_GE(lamps, 8);
}

// --- The letter panel ----------------------------------------------------------------------

class LetterPanelTest : public LockTest {
 protected:
  const props::LetterPanelRow& row = props::kLetterPanels[0];
  // Buttons are numbered by place in the alphabet from h1 for A, so "KBA" taps h11, h2 and h1.
  void spell(const std::string& letters) {
    for (char c : letters)
      ASSERT_FALSE(driver->tap("gameAll.games.door.h" + std::to_string(c - 'A' + 1)));
  }
  std::string display() { return shown(row.className).needAs<engine::TextField>("txt").text(); }
};

TEST_F(LetterPanelTest, OnlyTheAnswerWithTheCatInPlaceOpensTheWayOut) {
  struct Case {
    const char* letters;
    bool catPlaced;
    bool opens;
  };
  // Beside the right answer the cases cover the right word without the cat, the right letters in
  // two wrong orders, and a repeated letter.
  const Case cases[] = {
      {"KBA", true, true},  {"KBA", false, false}, {"KAB", true, false},
      {"ABK", true, false}, {"KBB", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.letters) + (c.catPlaced ? " with the cat" : " without the cat"));
    state().resetch();
    state().animal_hit = c.catPlaced;
    give(row.usesUp);
    enter(row.view);
    spell(c.letters);
    EXPECT_EQ(state().abkopen, c.opens);
    EXPECT_EQ(inBar(row.usesUp), !c.opens);
    if (c.opens) {
      EXPECT_TRUE(blocked());
      // The change of view comes after a delay, so the new view can be checked only once that time
      // has passed.
      driver->wait(props::kLetterPanelHandOverMs);
      EXPECT_EQ(scene->currentView(), row.opensView);
      goTo("f1");  // before the exit door ends the game
      scene->EnabledFunc();
    } else {
      // A wrong word blocks nothing in the room. It stays readable until the deaf time is over,
      // and the display is then emptied for the next try.
      EXPECT_FALSE(blocked());
      EXPECT_EQ(display(), c.letters);
      driver->wait(props::kLetterPanelDeafMs);
      EXPECT_EQ(display(), "");
    }
  }
}

TEST_F(LetterPanelTest, AFourthTapWhileTheWrongWordShowsIsNotHeard) {
  state().animal_hit = true;
  enter(row.view);
  spell("KAB");
  forgetSounds();
  driver->wait(props::kLetterPanelDeafMs - 10);
  // The tap is delivered without an error even though the panel ignores it, so the missing sound
  // and the unchanged display are the evidence.
  spell("K");
  EXPECT_FALSE(heard("type"));
  EXPECT_EQ(display(), "KAB");
  // These last 10 ms complete the deaf time. The display starts empty again, and the three letters
  // that follow form a word of their own.
  driver->wait(10);
  spell("KBA");
  EXPECT_TRUE(state().abkopen) << "heard again after 500 ms";
}

TEST_F(LetterPanelTest, SolvedThePanelTakesNoLetters) {
  state().abkopen = true;
  enter(row.view);
  EXPECT_EQ(rt().focus(), nullptr);
  spell("K");
  EXPECT_EQ(display(), "");
}

// --- The keypad ------------------------------------------------------------------------------

class KeypadTest : public LockTest {
 protected:
  const props::KeypadRow& row = props::kKeypads[0];
  // Taps the keys in the order given, with no waiting in between, so a sequence can run on past
  // the third tap while earlier keys are still lit.
  void press(const std::vector<int>& keys) {
    for (int n : keys) ASSERT_FALSE(driver->tap("gameAll.games.door.b" + std::to_string(n)));
  }
};

TEST_F(KeypadTest, OnlyTheRightFirstThreeTapsAfterThePosterOpenIt) {
  struct Case {
    std::vector<int> keys;
    bool posterSeen;
    bool opens;
  };
  // Two cases contain the right keys in order but not as the first three taps: 14, 13, 15, 25
  // starts wrong, and in 13, 15, 24, 25 the third tap is 24, so the 25 after it comes too late.
  const Case cases[] = {
      {{13, 15, 25}, true, true},      {{13, 15, 25}, false, false},    {{13, 25, 15}, true, false},
      {{14, 13, 15, 25}, true, false}, {{13, 15, 24, 25}, true, false}, {{25, 15, 13}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.keys) + (c.posterSeen ? "" : " before the poster"));
    state().resetch();
    enter(row.view);
    state().dgnknow = c.posterSeen;  // entering the poster's view sets it, and nothing clears it
    press(c.keys);
    EXPECT_EQ(blocked(), c.opens);
    // First the delay before the opening, then the frames of the mechanism. A refused sequence
    // goes through the same time, which shows that it does not open late either.
    driver->wait(props::kKeypadOpeningDelayMs);
    driver->frames(props::kEnterDone);
    EXPECT_EQ(state().dgnopen, c.opens);
    EXPECT_EQ(shown(row.className).currentFrame(), c.opens ? 2 : 1);
    EXPECT_FALSE(blocked());
  }
}

// A wrong first three taps spend the visit: the keypad shakes and its lamp goes dark, and a
// player who tries again, even with the right keys, sees it shake at every third tap instead of
// nothing; the next visit lights the lamp again and takes the right keys.
TEST_F(KeypadTest, ASpentVisitDarkensTheLampAndEveryThreeTapsMoreShakeIt) {
  state().dgnknow = true;
  enter(row.view);
  engine::Clip* keypad = &shown(row.className);
  auto lampFrame = [&] { return keypad->needAs<engine::Clip>(props::kReadyLamp).currentFrame(); };
  const double rest = keypad->x();
  EXPECT_EQ(lampFrame(), props::kLampLit);
  press({1, 2, 3});
  EXPECT_NE(keypad->x(), rest) << "the wrong three shake it";
  EXPECT_EQ(lampFrame(), props::kLampDark);
  driver->wait(props::kWrongShakeMs + 100);
  EXPECT_DOUBLE_EQ(keypad->x(), rest);
  press({13, 15});
  EXPECT_DOUBLE_EQ(keypad->x(), rest);
  press({25});
  EXPECT_NE(keypad->x(), rest) << "a try after the spent three shakes too";
  EXPECT_FALSE(blocked());
  EXPECT_EQ(lampFrame(), props::kLampDark);
  driver->wait(props::kWrongShakeMs + 100);

  enter(row.view);
  keypad = &shown(row.className);
  EXPECT_EQ(lampFrame(), props::kLampLit);
  press({13, 15, 25});
  EXPECT_TRUE(blocked()) << "the next visit takes the right keys";
}

TEST_F(KeypadTest, EveryTapLightsItsKeyAndOnlyTheFirstThreeCount) {
  enter(row.view);
  engine::Clip& keypad = shown(row.className);
  press({1, 2, 3, 4, 4});
  // The count is read from the behaviour's own field, because nothing on the screen shows it. Five
  // taps must leave it at 3, although the fourth and fifth still light their key.
  const engine::Field* counted = keypad.behaviour()->fields().find("counted");
  ASSERT_NE(counted, nullptr);
  EXPECT_EQ(std::get<int>(counted->read()), 3);
  engine::Clip& key = keypad.needAs<engine::Clip>("b4");
  EXPECT_EQ(key.currentFrame(), 2);
  driver->wait(props::kKeyLitMs - 1);
  EXPECT_EQ(key.currentFrame(), 2) << "lit afresh by the second tap";
  driver->wait(1);
  EXPECT_EQ(key.currentFrame(), 1);
}

TEST_F(KeypadTest, OpenedItShowsItsIconUntilTakenAndPlaysNoMechanism) {
  state().dgnopen = true;
  // Earlier sounds are dropped so that the check for "click" at the end covers just these two
  // visits to the opened keypad.
  forgetSounds();
  enter(row.view);
  engine::Clip& keypad = shown(row.className);
  EXPECT_EQ(keypad.currentFrame(), 2);
  EXPECT_TRUE(keypad.need(row.gives).visible());
  ASSERT_FALSE(driver->tap("gameAll.games.door." + std::string(row.gives)));
  // The icon needs time to travel, so the bar is checked only after the pick-up has run its
  // course.
  driver->wait(900);
  EXPECT_TRUE(inBar(row.barItem));
  enter(row.view);
  EXPECT_FALSE(shown(row.className).need(row.gives).visible());
  EXPECT_FALSE(heard("click"));
}

TEST_F(KeypadTest, ItsCopyOnTheWallShowsTheNicheShutOpenOrEmptied) {
  struct Case {
    bool open, taken;
    int frame;
  };
  for (const Case& c : {Case{false, false, 1}, Case{true, false, 2}, Case{true, true, 2}}) {
    SCOPED_TRACE(std::to_string(c.frame) + (c.taken ? " taken" : ""));
    state().resetch();
    state().dgnopen = c.open;
    state().icon1_Taken = c.taken;
    enter("f1");
    engine::Clip& copy = shown("KeypadWallCopy");
    EXPECT_EQ(copy.currentFrame(), c.frame);
    EXPECT_FALSE(copy.playing());
    // The icon is asked for only in the open pose on frame 2, where taking it hides the icon but
    // leaves the niche open.
    if (c.frame == 2) {
      EXPECT_EQ(copy.need(row.gives).visible(), !c.taken);
    }
  }
}

}  // namespace
}  // namespace world::testing
