// Text fields: the character filter, typing and erasing, the length limit, focus by program,
// by pointer and by Tab.

#include <gtest/gtest.h>

#include "engine_fixture.hpp"

namespace engine::testing {
namespace {

// The tab order (pin, code, note) differs from the order of the children, so Tab cannot pass its
// test by just walking them. The fields start at y 0, 30, 60 and 90 and are 20 high, and the taps
// below depend on it: y 40 lands in pin, y 100 in label. Moving a field means moving those taps.
constexpr const char* kForm = R"({"symbols": [{"name": "Form", "frames": 1, "children": [
  {"name": "code", "text": "", "input": true, "restrict": "A-Z, 0-9", "maxChars": 4, "tabIndex": 2,
   "width": 100, "height": 20},
  {"name": "pin", "text": "", "input": true, "restrict": "0-9", "tabIndex": 1,
   "width": 100, "height": 20, "y": 30},
  {"name": "note", "text": "", "input": true, "tabIndex": 3, "width": 100, "height": 20, "y": 60},
  {"name": "label", "text": "Hi", "width": 100, "height": 20, "y": 90}
]}]})";

TEST(EngineCharFilter, AdmitsRangesAndSinglesAndSwapsCaseForOneCaseFilters) {
  struct Row {
    const char* pattern;
    char32_t typed, admitted;  // 0: refused
  };
  // A dash between two characters makes a range and is not itself admitted, while a space in the
  // pattern counts as a character: "A-Z, 0-9" takes a typed space, "A-Z,0-9" refuses it. A letter
  // missing in its own case is tried in the other, so "ABC" turns b into B but refuses D. The
  // empty pattern admits é yet still refuses the control characters.
  const std::vector<Row> rows = {
      // The code locks' two filters admit the same: letters, digits, the comma and the space.
      {"A-Z, 0-9", U'Q', U'Q'},
      {"A-Z, 0-9", U'q', U'Q'},
      {"A-Z, 0-9", U'7', U'7'},
      {"A-Z, 0-9", U'-', 0},
      {"A-Z, 0-9", U' ', U' '},
      {"A-Z, 0-9", U',', U','},
      {"A-Z, 0-9", U'.', 0},
      {"A-Z , 0-9", U' ', U' '},
      {"A-Z , 0-9", U',', U','},
      {"A-Z , 0-9", U'k', U'K'},
      {"A-Z , 0-9", U'5', U'5'},
      {"A-Z , 0-9", U';', 0},
      {"A-Z,0-9", U'0', U'0'},
      {"A-Z,0-9", U' ', 0},
      {"A-Z", U' ', 0},
      {"A-Z", U',', 0},
      {"0-9", U'a', 0},
      {"0-9", U'9', U'9'},
      {"0-9", U' ', 0},
      {"a-z", U'Q', U'q'},
      {"ABC", U'b', U'B'},
      {"ABC", U'D', 0},
      {"", U'\u00e9', U'\u00e9'},
      {"", U'\n', 0},
      {"", 0x7F, 0},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(CharFilter(row.pattern).admit(row.typed), row.admitted)
        << "'" << row.pattern << "' typed U+" << std::hex << static_cast<unsigned>(row.typed);
  }
}

// The engine must be declared before form, because members are initialised in declaration order
// and form is made by e.add.
class EngineTextFields : public ::testing::Test {
 protected:
  TextField& field(const char* name) { return form.needAs<TextField>(name); }
  Engine e{kForm};
  Clip& form = e.add("Form", "form");
  Trace trace;
};

TEST_F(EngineTextFields, TypingIsFilteredUpperCasedAndLimitedEachAcceptedCharacterSendingChange) {
  TextField& code = field("code");
  int changes = 0;
  code.on(EventType::Change, [&](Event&) { ++changes; });
  e.rt.setFocus(&code);
  // a, b and c become capitals, the dash is refused, and 1 fills the fourth place of maxChars. The
  // 2, z and 9 then find the field full. Only the four accepted characters count as changes.
  e.rt.text("ab-c12z9");
  EXPECT_EQ(code.text(), "ABC1");
  EXPECT_EQ(changes, 4);
  EXPECT_EQ(field("pin").text(), "") << "only the focused field receives text";
}

TEST_F(EngineTextFields, ATextInputListenerMayRefuseACharacter) {
  TextField& note = field("note");
  // The event comes once per character and before the insertion, so comparing with "x" is enough
  // and preventDefault drops that one character alone.
  note.on(EventType::TextInput, [](Event& ev) {
    if (ev.text == "x") ev.preventDefault();
  });
  e.rt.setFocus(&note);
  e.rt.text("axb\u00e9");
  EXPECT_EQ(note.text(), "ab\u00e9");
}

TEST_F(EngineTextFields, BackspaceErasesTheLastCharacterAndSendsChange) {
  TextField& note = field("note");
  int changes = 0;
  note.on(EventType::Change, [&](Event&) { ++changes; });
  e.rt.setFocus(&note);
  e.rt.text("h\u00e9");
  // Typing already sent two changes, so the count restarts to cover the erasing alone.
  changes = 0;
  EXPECT_TRUE(e.rt.key(platform::Key::Backspace));
  EXPECT_EQ(note.text(), "h") << "a whole character goes, not a byte";
  EXPECT_TRUE(e.rt.key(platform::Key::Backspace));
  // The field is empty by now: the key still counts as consumed, but no Change follows, hence two
  // changes for three presses.
  EXPECT_TRUE(e.rt.key(platform::Key::Backspace));
  EXPECT_EQ(note.text(), "");
  EXPECT_EQ(changes, 2) << "erasing an empty field changes nothing";

  e.rt.text("ab");
  // The key is offered to the stage's listeners before the field erases, so preventDefault here
  // keeps "ab" while key() still returns true.
  e.rt.stage().on(EventType::KeyDown, [](Event& ev) {
    if (ev.key == platform::Key::Backspace) ev.preventDefault();
  });
  EXPECT_TRUE(e.rt.key(platform::Key::Backspace));
  EXPECT_EQ(note.text(), "ab") << "a stage listener that consumes the key keeps the text";
  EXPECT_FALSE(e.rt.key(platform::Key::Back)) << "nobody consumed the back key";
}

TEST_F(EngineTextFields, ProgramSetFocusSendsFocusEventsAndLeavesTheKeyboardDown) {
  for (const char* name : {"code", "note", "label"}) {
    field(name).on(EventType::FocusIn, [this, name](Event&) { trace(std::string("in ") + name); });
    field(name).on(EventType::FocusOut,
                   [this, name](Event&) { trace(std::string("out ") + name); });
  }
  e.rt.setFocus(&field("code"));
  // Focusing the field that already has the focus sends neither event, so "in code" appears once
  // in the trace.
  e.rt.setFocus(&field("code"));
  e.rt.setFocus(&field("note"));
  EXPECT_TRUE(field("note").focused());
  e.rt.setFocus(nullptr);
  e.rt.setFocus(&field("label"));
  e.rt.text("zz");
  EXPECT_EQ(trace.seen,
            (std::vector<std::string>{"in code", "out code", "in note", "out note", "in label"}));
  EXPECT_TRUE(e.system.keyboard.empty()) << "the program's focus raises no on-screen keyboard";
  EXPECT_EQ(field("label").text(), "Hi") << "a label takes no typing";
}

// The on-screen keyboard comes with the player's tap on a field, stays while the focus moves
// on from field to field, and goes with the focus.
TEST_F(EngineTextFields, TheKeyboardComesWithATapAndGoesWithTheFocus) {
  e.tap({50, 40});
  // Moving the focus by program keeps the raised keyboard up and sends no second request, so the
  // record still holds a single true.
  e.rt.setFocus(&field("code"));
  EXPECT_EQ(e.system.keyboard, (std::vector<bool>{true}));
  e.rt.setFocus(nullptr);
  EXPECT_EQ(e.system.keyboard, (std::vector<bool>{true, false}));
  EXPECT_FALSE(e.rt.keyboardShown());
}

TEST_F(EngineTextFields, PressingAnInputFieldFocusesIt) {
  e.tap({50, 40});
  EXPECT_EQ(e.rt.focus(), &field("pin"));
  e.tap({50, 100});
  EXPECT_EQ(e.rt.focus(), &field("pin")) << "a label does not take the focus";
}

TEST_F(EngineTextFields, TabMovesFocusInTabIndexOrderAndWraps) {
  auto focusedName = [&] { return e.rt.focus() ? e.rt.focus()->name() : "(none)"; };
  std::vector<std::string> order;
  // Four presses over three fields show the wrap. The first press starts with nothing focused and
  // goes to the lowest tabIndex.
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(e.rt.key(platform::Key::Tab));
    order.push_back(focusedName());
  }
  EXPECT_EQ(order, (std::vector<std::string>{"pin", "code", "note", "pin"}));

  // The focus is on pin, so code would be next if it were visible.
  field("code").setVisible(false);
  e.rt.key(platform::Key::Tab);
  EXPECT_EQ(focusedName(), "note") << "hidden fields are skipped";
}

TEST_F(EngineTextFields, AChangeHandlerThatMovesTheFocusSendsTheNextCharacterToTheNewField) {
  TextField& code = field("code");
  // Change is sent as each character lands, before the next is delivered. After B the focus moves,
  // so 1 and 2 go to pin, although code admits digits and has two places left.
  code.on(EventType::Change, [&](Event&) {
    if (code.text().size() == 2) e.rt.setFocus(&field("pin"));
  });
  e.rt.setFocus(&code);
  e.rt.text("AB12");
  EXPECT_EQ(code.text(), "AB");
  EXPECT_EQ(field("pin").text(), "12");
}

}  // namespace
}  // namespace engine::testing
