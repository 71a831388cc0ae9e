/*
 * Checks how text fields and text views take input: typing, pasting, deleting, composing marked
 * text and giving up focus. An edit by the user is first put to the delegate as a range and a
 * replacement, and the text changes if it agrees. Input needs a first responder, so most tests
 * place a field on a screen that is already shown and then focus it or type into it through the
 * Inspector. The delegates log or count what they are asked, which lets the tests check ranges,
 * refusals and the order of calls. The keyboard follows the first responder, so focus changes are
 * checked against it too.
 */
#include "UiRig.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"

#include <gtest/gtest.h>

namespace platform::test {
namespace {

// Refuses edits whose result exceeds `limit` UTF-16 units, as the log-on form does.
class Limit : public TextFieldDelegate {
public:
    explicit Limit(size_t limit) : m_limit(limit) {}
    // Edits are logged as "location,length:replacement", the other calls by a single word. An edit
    // is logged before it is judged, so refused ones appear too.
    std::vector<std::string> log;
    // When true, the field may not end editing unless it is forced to.
    bool refuseEnd = false;
    bool textField_shouldChangeCharactersInRange_replacementString(TextField& field, TextRange range,
                                                                   const std::string& replacement) override {
        log.push_back(std::to_string(range.location) + "," + std::to_string(range.length) + ":" +
                      replacement);
        return utf16Length(replacingRange(field.text(), range, replacement)) <= m_limit;
    }
    void textFieldDidBeginEditing(TextField&) override { log.push_back("begin"); }
    void textFieldDidEndEditing(TextField&) override { log.push_back("end"); }
    bool textFieldShouldEndEditing(TextField&) override { return !refuseEnd; }
    // Giving up focus here makes the field report its end, so "end" follows "return" in the log.
    // The false result is what pressReturn hands back to the test.
    bool textFieldShouldReturn(TextField& field) override {
        log.push_back("return");
        field.resignFirstResponder();
        return false;
    }
    bool textFieldShouldClear(TextField&) override {
        log.push_back("clear");
        return true;
    }

private:
    size_t m_limit;
};

class TextInputTest : public testing::Test {
protected:
    UiRig rig;
    std::shared_ptr<ViewController> screen = ViewController::create();
    // The caller gets the field already placed on the screen, which it needs in order to become
    // first responder.
    std::shared_ptr<TextField> addField(Rect frame, const std::string& placeholder) {
        auto field = TextField::create(frame);
        field->setPlaceholder(placeholder);
        screen->view()->addSubview(field);
        return field;
    }
    void SetUp() override { rig.show(screen); }
};

TEST_F(TextInputTest, TypingGoesThroughTheDelegateOneKeyAtATime) {
    auto phone = addField({16, 100, 343, 44}, "手机号");
    auto limit = std::make_shared<Limit>(11);
    phone->setDelegate(limit);
    int notifications = 0;
    auto owner = std::make_shared<int>(0);
    NotificationCenter::defaultCenter().addObserver(owner, TextFieldTextDidChangeNotification,
                                                    [&](const Notification&) { ++notifications; });
    EXPECT_EQ(Inspector::type(phone, "138001380001"), 11); // the twelfth key changes nothing
    EXPECT_EQ(phone->text(), "13800138000");
    EXPECT_EQ(notifications, 11);
    EXPECT_EQ(limit->log.front(), "begin");
    // The first entry after "begin" is the first key: at location 0, replacing 0 units, with "1".
    EXPECT_EQ(limit->log[1], "0,0:1");
    // The field is full, and 11 + 1 = 12 exceeds the limit.
    EXPECT_FALSE(Inspector::paste(phone, "1")); // refused whole
    EXPECT_TRUE(Inspector::deleteBackward());
    // Deleting is an edit like any other: from the end of 11 digits it replaces the one unit at
    // location 10 with nothing.
    EXPECT_EQ(limit->log.back(), "10,1:");
    // There is room for one of the two digits, but a paste is judged as a whole, so neither goes
    // in.
    EXPECT_FALSE(Inspector::paste(phone, "12")); // would make 12
    EXPECT_EQ(phone->text(), "1380013800");
    phone->setText("123456789012345"); // from code: not limited, no notification
    // Eleven accepted keys and one deletion make 12. The refused edits and setText add nothing.
    EXPECT_EQ(notifications, 12);
}

TEST_F(TextInputTest, RangesCountUtf16Units) {
    auto field = addField({0, 100, 300, 44}, "");
    auto limit = std::make_shared<Limit>(3);
    field->setDelegate(limit);
    Inspector::type(field, "密😀a");
    // "密" is one unit and the emoji two, which reaches the limit of 3. The "a" is offered at
    // location 3 and would make 4.
    EXPECT_EQ(field->text(), "密😀"); // the emoji takes two units, the "a" would be the fourth
    EXPECT_EQ(limit->log.back(), "3,0:a");
    EXPECT_TRUE(field->deleteBackward());
    // One press removes the emoji with both its units, from location 1 for a length of 2. Removing
    // one unit would leave half a character.
    EXPECT_EQ(limit->log.back(), "1,2:");
    EXPECT_EQ(field->text(), "密");
}

TEST_F(TextInputTest, MarkedTextIsReplacedWhenCommitted) {
    auto field = addField({0, 100, 300, 44}, "");
    Keyboard::shared().setPrimaryLanguage("zh-Hans");
    field->becomeFirstResponder();
    Inspector::type(field, "我");
    EXPECT_TRUE(field->setMarkedText("bei"));
    EXPECT_EQ(field->text(), "我bei");
    // The marked range starts after "我", at 1, and covers the three letters. Deleting shortens it
    // to 2, and the commit replaces the remaining "be" with "北", leaving nothing marked.
    EXPECT_EQ(field->markedTextRange(), (TextRange{1, 3}));
    EXPECT_TRUE(field->deleteBackward());
    EXPECT_EQ(field->markedTextRange(), (TextRange{1, 2}));
    EXPECT_TRUE(field->commitMarkedText("北"));
    EXPECT_EQ(field->text(), "我北");
    EXPECT_FALSE(field->markedTextRange());
}

// The field and the text view compose alike: marked text is replaced while composing; a commit
// the delegate refuses, or the end of editing, leaves the composed letters as plain text, so the
// next key is added after them instead of replacing them.
TEST_F(TextInputTest, CompositionEndsEvenWhenTheCommitIsRefused) {
    // One delegate serves both kinds of input and refuses just "#", so both run through the same
    // steps.
    struct NoHash : TextFieldDelegate, TextViewDelegate {
        bool textField_shouldChangeCharactersInRange_replacementString(TextField&, TextRange,
                                                                       const std::string& s) override {
            return s != "#";
        }
        bool textView_shouldChangeTextInRange_replacementText(TextView&, TextRange,
                                                              const std::string& s) override {
            return s != "#";
        }
    };
    auto noHash = std::make_shared<NoHash>();
    auto field = addField({0, 100, 300, 44}, "");
    field->setDelegate(noHash);
    auto view = TextView::create({0, 200, 300, 100});
    screen->view()->addSubview(view);
    view->setDelegate(noHash);
    // Each object is listed twice, once for its focus and once for its text, so the loop needs no
    // casts. The pointers don't own; field and view keep the objects alive.
    const std::vector<std::pair<Responder*, TextInput*>> inputs{{field.get(), field.get()},
                                                                {view.get(), view.get()}};
    for (auto [responder, input] : inputs) {
        SCOPED_TRACE(responder == field.get() ? "field" : "text view");
        EXPECT_FALSE(input->setMarkedText("b")); // not editing yet
        ASSERT_TRUE(responder->becomeFirstResponder());
        EXPECT_TRUE(input->setMarkedText("bei"));
        // The new marked text takes the place of the old one: the result is "beij", not "beibeij".
        EXPECT_TRUE(input->setMarkedText("beij"));
        EXPECT_EQ(input->text(), "beij");
        EXPECT_EQ(input->markedTextRange(), (TextRange{0, 4}));
        EXPECT_FALSE(input->commitMarkedText("#"));
        EXPECT_EQ(input->text(), "beij");
        EXPECT_FALSE(input->markedTextRange());
        // With the marking gone, "!" is added after "beij". Had the range survived the refusal,
        // the key would have replaced the letters.
        EXPECT_TRUE(input->insertText("!"));
        EXPECT_TRUE(input->setMarkedText("x"));
        // The "x" is still marked when editing ends. It stays as plain text, giving "beij!x".
        EXPECT_TRUE(responder->resignFirstResponder());
        EXPECT_EQ(input->text(), "beij!x");
        EXPECT_FALSE(input->markedTextRange());
    }
}

TEST_F(TextInputTest, KeyboardShowsAndHidesWithFirstResponder) {
    auto a = addField({0, 100, 300, 44}, "a"), b = addField({0, 200, 300, 44}, "b");
    std::vector<std::string> posts;
    auto owner = std::make_shared<int>(0);
    // Both notifications write to one list, so their order and any extra post would show.
    for (auto name : {KeyboardWillShowNotification, KeyboardWillHideNotification})
        NotificationCenter::defaultCenter().addObserver(owner, name, [&](const Notification& n) {
            posts.push_back(n.name + " " + n.userInfo["endFrame"].dump());
        });
    EXPECT_TRUE(Inspector::tap(a));
    EXPECT_TRUE(a->isEditing());
    EXPECT_TRUE(Inspector::tap(b)); // hand-over: the keyboard stays
    EXPECT_FALSE(a->isEditing());
    screen->view()->endEditing(true);
    // Moving from one field to the other posts nothing, so there is one show and one hide. The
    // shown frame starts at 451 and is 216 high, ending at 667, which is where the hidden frame
    // begins.
    EXPECT_EQ(posts, (std::vector<std::string>{"KeyboardWillShowNotification [0.0,451.0,375.0,216.0]",
                                               "KeyboardWillHideNotification [0.0,667.0,375.0,216.0]"}));
    EXPECT_FALSE(Keyboard::shared().isVisible());
}

TEST_F(TextInputTest, KeyboardStaysForATextViewAndGoesForAShakeListener) {
    class ShakeScreen : public ViewController {
    public:
        static std::shared_ptr<ShakeScreen> create() {
            return std::shared_ptr<ShakeScreen>(new ShakeScreen());
        }
        // Lets a controller that takes no text become first responder. Focus then moves to
        // something without need of a keyboard, which hides it, whereas the move from field to
        // text view kept it.
        bool canBecomeFirstResponder() const override { return true; }
    };
    auto field = addField({0, 100, 300, 44}, "");
    auto notes = TextView::create({0, 200, 300, 100});
    screen->view()->addSubview(notes);
    field->becomeFirstResponder();
    notes->becomeFirstResponder();
    EXPECT_TRUE(Keyboard::shared().isVisible());
    auto listener = ShakeScreen::create();
    EXPECT_TRUE(listener->becomeFirstResponder());
    EXPECT_FALSE(Keyboard::shared().isVisible());
    // The listener is a local object, so it gives up focus before it goes away.
    listener->resignFirstResponder();
}

TEST_F(TextInputTest, DelegateMayRefuseToEndUnlessForced) {
    auto field = addField({0, 100, 300, 44}, "");
    auto limit = std::make_shared<Limit>(5);
    field->setDelegate(limit);
    field->becomeFirstResponder();
    limit->refuseEnd = true;
    // Without force the delegate's refusal counts and the field keeps editing. With force the
    // refusal is overruled, but the delegate is still told, so "end" is logged.
    EXPECT_FALSE(screen->view()->endEditing(false));
    EXPECT_TRUE(field->isEditing());
    EXPECT_TRUE(screen->view()->endEditing(true));
    EXPECT_FALSE(field->isEditing());
    EXPECT_EQ(limit->log.back(), "end");
}

TEST_F(TextInputTest, ReturnAndClearButtonAskTheDelegate) {
    auto field = addField({0, 100, 300, 44}, "");
    auto limit = std::make_shared<Limit>(18);
    field->setDelegate(limit);
    field->setSecureTextEntry(true);
    field->setClearButtonMode(TextFieldViewMode::WhileEditing);
    Inspector::type(field, "secret");
    // Six letters show as six bullets, and the screen text uses the masked form as well.
    EXPECT_EQ(field->displayedText(), "••••••");
    EXPECT_NE(Inspector::screenText().find("field \"••••••\" [editing]"), std::string::npos);
    EXPECT_TRUE(field->tapClearButton());
    EXPECT_EQ(field->text(), "");
    EXPECT_FALSE(Inspector::pressReturn()); // the delegate resigned and answered NO
    EXPECT_FALSE(field->isEditing());
    EXPECT_EQ(limit->log.back(), "end");
    // The clear button is set to show while editing, and return has just ended that, so the tap is
    // refused.
    EXPECT_FALSE(field->tapClearButton()); // no text, not editing
}

TEST_F(TextInputTest, HiddenOrRemovedFieldGivesUpTheKeyboard) {
    auto field = addField({0, 100, 300, 44}, "");
    field->becomeFirstResponder();
    // Leaving the screen ends editing and hides the keyboard without a call to resign. Typing into
    // the removed field afterwards gets no key accepted.
    field->removeFromSuperview();
    EXPECT_FALSE(field->isEditing());
    EXPECT_FALSE(Keyboard::shared().isVisible());
    EXPECT_EQ(Inspector::type(field, "x"), 0); // not in a window
}

TEST_F(TextInputTest, TextViewVetsAndReportsChanges) {
    struct Counter : TextViewDelegate {
        int changes = 0;
        bool textView_shouldChangeTextInRange_replacementText(TextView&, TextRange,
                                                              const std::string& s) override {
            return s != "#";
        }
        void textViewDidChange(TextView&) override { ++changes; }
    };
    auto view = TextView::create({0, 100, 300, 100});
    screen->view()->addSubview(view);
    auto counter = std::make_shared<Counter>();
    view->setDelegate(counter);
    // Three characters are offered one by one. "#" is refused without stopping the next one, and
    // textViewDidChange runs for the two accepted, so both counts are 2.
    EXPECT_EQ(Inspector::type(view, "好#的"), 2);
    EXPECT_EQ(view->text(), "好的");
    EXPECT_EQ(counter->changes, 2);
    EXPECT_TRUE(view->isFirstResponder());
}

} // namespace
} // namespace platform::test
