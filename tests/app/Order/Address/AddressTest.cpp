// The delivery addresses: the editor's checks, the region names of an area code, the list (as the
// hub's address book and as the order confirmation's picker) and the editor against the peer.
#include "tests/apphelp/AppUnderTest.h"
#include "tests/apphelp/OnScreen.h"
#include "tests/apphelp/RowPress.h"
#include "tests/support/ZoneGuard.h"

#include "Common/Views/AreaController.h"
#include "Order/Address/AddReceiverController.h"
#include "Order/Address/ReceiverForm.h"
#include "Order/Address/ReceiverListController.h"
#include "Order/OrderRowDelegates.h"

#include "platform/ui/Alert.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TextField.h"

namespace veltrox::test {
namespace {

using nlohmann::json;
using Form = ReceiverForm::Texts;

// Builds texts of an exact length for the limit checks; zero times gives an empty string.
std::string repeat(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

TEST(AddReceiverRules, ChecksRunInOrderAndTheFirstFailureSpeaks) {
    // In the order name, phone, address, zip code, area code. Each case changes a copy of this
    // form, so a refusal can only come from that change.
    const Form valid{"李明", "13800138000", "建国路88号SOHO现代城", "100022", "110105"};
    struct Case {
        const char* what;
        std::function<void(Form&)> change;
        // Empty when the form is accepted, otherwise the exact message of the first check that
        // fails.
        std::optional<std::string> toast;
    };
    // Lengths of names count two Latin letters as one and round up: "ab" is 1 and too short, "abc"
    // is 2, 30 letters are 15, 31 are 16 and too long. Phone numbers count single characters,
    // whatever they are. Of the addresses "1234" fails on length before the check for digits gets
    // its turn, while ten digits are long enough to reach it.
    const Case cases[] = {
        {"valid", [](Form&) {}, std::nullopt},
        {"empty name", [](Form& f) { f.name = ""; }, "请输入收货人姓名"},
        {"spaces and tabs only", [](Form& f) { f.name = " \t "; }, "请输入收货人姓名"},
        {"two Latin letters count one", [](Form& f) { f.name = "ab"; }, "收货人姓名不能少于两个字"},
        {"three Latin letters count two", [](Form& f) { f.name = "abc"; }, std::nullopt},
        {"15 Chinese", [](Form& f) { f.name = repeat("张", 15); }, std::nullopt},
        {"16 Chinese", [](Form& f) { f.name = repeat("张", 16); }, "收货人姓名不能多于15个字"},
        {"30 Latin", [](Form& f) { f.name = repeat("a", 30); }, std::nullopt},
        {"31 Latin", [](Form& f) { f.name = repeat("a", 31); }, "收货人姓名不能多于15个字"},
        {"name checked before phone", [](Form& f) { f.name = "a", f.phone = ""; },
         "收货人姓名不能少于两个字"},
        {"empty phone", [](Form& f) { f.phone = "  "; }, "请输入电话号码"},
        {"six-character phone", [](Form& f) { f.phone = "123456"; }, "电话号码不能少于7位"},
        {"seven characters with letters", [](Form& f) { f.phone = "12345ab"; }, std::nullopt},
        {"20-character phone", [](Form& f) { f.phone = repeat("1", 20); }, std::nullopt},
        {"21-character phone", [](Form& f) { f.phone = repeat("1", 21); }, "电话号码不能多于20位"},
        {"empty address", [](Form& f) { f.address = ""; }, "请输入地址"},
        {"four digits: length first", [](Form& f) { f.address = "1234"; }, "地址不能少于5个字"},
        {"ten digits", [](Form& f) { f.address = "1234567890"; }, "地址不能全是数字"},
        {"five Chinese", [](Form& f) { f.address = repeat("路", 5); }, std::nullopt},
        {"60 Chinese", [](Form& f) { f.address = repeat("路", 60); }, std::nullopt},
        {"61 Chinese", [](Form& f) { f.address = repeat("路", 61); }, "地址不能多于60个字"},
        {"empty zip", [](Form& f) { f.zip = ""; }, "请输入邮编"},
        {"five-digit zip", [](Form& f) { f.zip = "10002"; }, "邮编必须是6位"},
        {"zip with a letter", [](Form& f) { f.zip = "10002a"; }, "邮编必须是数字"},
        {"zip trimmed", [](Form& f) { f.zip = " 100022\t"; }, std::nullopt},
        {"no area", [](Form& f) { f.areaCode = ""; }, "请选择区地区"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Form form = valid;
        c.change(form);
        EXPECT_EQ(ReceiverForm::refusal(form), c.toast);
    }
}

// What counts is being a decimal digit in some script. Chinese numerals are not, and an empty text
// or one with a space inside is no number either.
TEST(AddReceiverRules, DigitsOfAnyScriptAreNumbers) {
    EXPECT_TRUE(ReceiverForm::isNumber("100022"));
    EXPECT_TRUE(ReceiverForm::isNumber("１０００２２")); // full width
    EXPECT_TRUE(ReceiverForm::isNumber("١٢٣"));          // Arabic-Indic
    EXPECT_FALSE(ReceiverForm::isNumber(""));
    EXPECT_FALSE(ReceiverForm::isNumber("12 3"));
    EXPECT_FALSE(ReceiverForm::isNumber("一二三"));
}

class AddressTest : public testing::Test {
protected:
    void SetUp() override { app.start(); }

    // Replies come over loopback: on a loaded machine they are given up to 30 s.
    std::shared_ptr<ReceiverListController> openList() {
        auto list = platform::Storyboard::named("Main")->instantiate<ReceiverListController>(
            "receiverListController");
        // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function
        // returning void.
        EXPECT_TRUE(list);
        app.showPushed(list);
        // rows() is -1 until the table shows and 0 until the reply is in, so this one condition
        // waits for both. A test with an empty address list could not use this helper.
        EXPECT_TRUE(app.waitFor([&] { return rows() > 0; }));
        app.window->layoutIfNeeded();
        return list;
    }
    // The address list as the screen shows it, and its rows (-1 while it does not show).
    static std::shared_ptr<platform::TableView> receiverTable() {
        return std::dynamic_pointer_cast<platform::TableView>(platform::Inspector::findId("receiverTable"));
    }
    static int rows() { return receiverTable() ? receiverTable()->numberOfRowsInSection(0) : -1; }
    // Taps the navigation bar's "新增".
    static void tapAdd() { ASSERT_TRUE(platform::Inspector::tapText("新增")); }
    // Gives nullptr when the controller on top is no editor, so a test can also see that none
    // opened.
    std::shared_ptr<AddReceiverController> frontEditor() const {
        return std::dynamic_pointer_cast<AddReceiverController>(app.nav->topViewController());
    }
    std::shared_ptr<AddReceiverController> openEditor(std::optional<Receiver> receiver = std::nullopt) {
        auto editor =
            platform::Storyboard::named("Main")->instantiate<AddReceiverController>("addReceiverController");
        // Set before the editor is shown. Without a receiver it opens as a new address, with one
        // as a change to that address.
        editor->receiver = std::move(receiver);
        app.showPushed(editor);
        app.window->layoutIfNeeded();
        return editor;
    }
    // The editor's fields and list, as the screen shows them.
    static std::shared_ptr<platform::TextField> field(const char* id) {
        return std::dynamic_pointer_cast<platform::TextField>(platform::Inspector::findId(id));
    }
    static std::shared_ptr<platform::TableView> formTable() {
        return std::dynamic_pointer_cast<platform::TableView>(platform::Inspector::findId("receiverForm"));
    }
    // Sets the four typed fields only; the area code in the form is ignored, as an area is chosen
    // in the picker. The editor must be showing, since the fields are found on the screen.
    static void fill(const Form& form) {
        field("nameField")->setText(form.name);
        field("phoneField")->setText(form.phone);
        field("addressField")->setText(form.address);
        field("zipcodeField")->setText(form.zip);
    }
    static std::shared_ptr<platform::TableViewCell> formRow(int row) {
        auto table = formTable();
        if (!table) return nullptr;
        table->scrollToRowAtIndexPath({0, row}, platform::TableViewScrollPosition::None, false);
        // Layout runs after the scroll, so that the cell of a row just brought into view exists
        // when it is asked for.
        table->layoutIfNeeded();
        return table->cellForRowAtIndexPath({0, row});
    }
    // The area row's value: what it shows beside its title.
    static std::string areaText() {
        auto row = formRow(2);
        if (!row) return "<no row>";
        auto texts = textsIn(*row);
        // Without the title, only the value should remain. Any other number of texts comes back
        // as, say, "<0 values>", which fails a comparison with a readable message.
        texts.erase("地区信息");
        return texts.size() == 1 ? *texts.begin() : "<" + std::to_string(texts.size()) + " values>";
    }
    // The save row's button showing `title` ("保存", "删除"), or the default toggle ("defaultBtn"),
    // as shown; nullptr while it does not show.
    static std::shared_ptr<platform::Button> saveRowButton(const std::string& title) {
        // Scrolls to the save row itself, so callers need not bring it into view first.
        auto row = formRow(5);
        if (!row) return nullptr;
        if (title == "defaultBtn") return std::dynamic_pointer_cast<platform::Button>(idIn(*row, title));
        // The same word can stand elsewhere on the screen, such as "删除" in the confirmation sheet
        // or "保存" in a bar, so only a button inside this row counts.
        for (const auto& shown : platform::Inspector::findAllText(title))
            if (auto button = std::dynamic_pointer_cast<platform::Button>(shown);
                button && button->isDescendantOfView(row.get()))
                return button;
        return nullptr;
    }
    // Taps a button of the save row.
    static void tapInSaveRow(const std::string& title) {
        ASSERT_TRUE(platform::Inspector::tap(saveRowButton(title)));
    }
    // In the area picker on the screen: opens `level`'s list ("province", "city", "district") and
    // chooses `name` in it.
    void chooseArea(const std::string& level, const std::string& name) {
        ASSERT_TRUE(platform::Inspector::tap(platform::Inspector::findId(level))) << level;
        // Gives the level's list time to open before the name is looked for in it.
        app.advanceHalfSecond();
        ASSERT_TRUE(platform::Inspector::tapText(name)) << name << "\n" << platform::Inspector::screenText();
        app.advanceHalfSecond();
    }
    // An address as the server sends it, already saved and marked as default. Its id R202 is what
    // the save and delete requests are checked for.
    static Receiver stored() {
        Receiver r;
        r.fill(json{{"receiver_id", "R202"},
                    {"ship_name", "王芳"},
                    {"area_store", "310104"},
                    {"address", "漕溪北路398号"},
                    {"zip_code", "200030"},
                    {"mobile", "13912345678"},
                    {"is_default", "1"}});
        return r;
    }

    AppUnderTest app;
    platform::test::ZoneGuard zone;
};

TEST_F(AddressTest, AreaTextOfEachCodeLength) {
    // Six digits name a city and district, but 310104 gives the municipality and district with no
    // city between. Four digits name a city, two a province. Lengths of three or five, an empty
    // code and an unknown one all give an empty text rather than a partial name.
    const std::pair<const char*, const char*> cases[] = {
        {"440305", "深圳市南山区"},
        {"310104", "上海徐汇区"},
        {"4403", "深圳市"},
        {"44", "广东"},
        {"440", ""},
        {"44030", ""},
        {"", ""},
        {"999999", ""},
    };
    for (const auto& [code, text] : cases)
        EXPECT_EQ(ReceiverForm::getAreaWithCode(code), text) << code;
}

TEST_F(AddressTest, ListShowsTheAddressesAndATapOpensTheFilledEditor) {
    auto list = openList();
    // The first page is asked for with an empty start.
    EXPECT_EQ(app.peer.requests("IF00171009").back().body, (json{{"start", ""}}));
    ASSERT_EQ(rows(), 2);
    auto first = receiverTable()->cellForRowAtIndexPath({0, 0});
    auto second = receiverTable()->cellForRowAtIndexPath({0, 1});
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(labelIn(*first, "李明"));
    EXPECT_TRUE(labelIn(*first, "13800138000"));
    EXPECT_TRUE(labelIn(*first, "默认地址")) << "the default mark";
    // The mark belongs to one row only, so it is checked as missing here and not just as present
    // above.
    EXPECT_FALSE(labelIn(*second, "默认地址"));

    // No delegate is set on this list, so a tap opens the editor; with one set, the picker test
    // below expects the address to be handed back instead.
    ASSERT_TRUE(pressRow(*receiverTable(), {0, 1}));
    app.advanceHalfSecond();
    auto editor = frontEditor();
    ASSERT_TRUE(editor);
    app.window->layoutIfNeeded();
    EXPECT_EQ(field("nameField")->text(), "王芳");
    EXPECT_EQ(field("zipcodeField")->text(), "200030");
    EXPECT_EQ(areaText(), "上海徐汇区");
    ASSERT_TRUE(formRow(5));
    EXPECT_TRUE(saveRowButton("删除")) << "a change offers the delete button";
    ASSERT_TRUE(saveRowButton("defaultBtn"));
    // The second address is not the default one, and the toggle has to show that.
    EXPECT_FALSE(saveRowButton("defaultBtn")->isSelected());
}

// Takes the place of the order confirmation and keeps the address it is given. `got` stays empty
// until then, which tells "nothing handed over" from an address with empty fields.
class Picked : public ConfirmOrderReceiverDelegate {
public:
    void updateReceiver(const Receiver& receiver) override { got = receiver; }
    std::optional<Receiver> got;
};

TEST_F(AddressTest, AsAPickerATapHandsTheAddressBackAndCloses) {
    auto picked = std::make_shared<Picked>();
    auto list =
        platform::Storyboard::named("Main")->instantiate<ReceiverListController>("receiverListController");
    // The delegate is set through the picker interface and before the list is shown, so the list
    // is a picker from the start.
    static_cast<ConfirmOrderReceiverPicker&>(*list).setConfirmOrderReceiverDelegate(picked);
    app.showPushed(list);
    ASSERT_TRUE(app.waitFor([&] { return rows() == 2; }));
    ASSERT_TRUE(pressRow(*receiverTable(), {0, 1}));
    app.advanceHalfSecond();
    ASSERT_TRUE(picked->got);
    EXPECT_EQ(picked->got->receiver_id, "R202");
    // Handing the address over also takes the list off the stack.
    EXPECT_NE(app.nav->topViewController(), list);
}

TEST_F(AddressTest, FiveAddressesStopTheAddButtonUntilOneGoes) {
    json five = json::array();
    // Ids R0 to R4, none of them the default: exactly the number at which adding is refused.
    for (int i = 0; i < 5; ++i)
        five.push_back(
            {{"receiver_id", "R" + std::to_string(i)}, {"ship_name", "收货人"}, {"is_default", "0"}});
    app.peer.script("IF00171009", peer::Script::body({{"haveNext", "0"}, {"list", five}}));
    auto list = openList();
    ASSERT_EQ(rows(), 5);
    tapAdd();
    app.advanceHalfSecond();
    EXPECT_TRUE(app.shows("地址数量已经到达上限"));
    // The list is still on top, so the message came instead of an editor and not along with one.
    EXPECT_EQ(app.nav->topViewController(), list);

    // The list reloads when it shows again; with four the button opens a new address.
    five.erase(4);
    app.peer.script("IF00171009", peer::Script::body({{"haveNext", "0"}, {"list", five}}));
    // Covering the list and uncovering it makes it appear again without leaving it.
    auto cover = platform::ViewController::create();
    app.push(cover);
    app.pop();
    // The five old rows can stand until the new reply is in, so the wait is for the number 4 and
    // not merely for rows.
    ASSERT_TRUE(app.waitFor([&] { return rows() == 4; }));
    tapAdd();
    app.advanceHalfSecond();
    auto editor = frontEditor();
    ASSERT_TRUE(editor);
    app.window->layoutIfNeeded();
    ASSERT_TRUE(formRow(5));
    EXPECT_TRUE(saveRowButton("保存"));
    EXPECT_FALSE(saveRowButton("删除")) << "a new address: no delete button";
    EXPECT_EQ(field("nameField")->text(), "");
    // Without an area the row shows its prompt in place of a name.
    EXPECT_EQ(areaText(), "请选择地区");
}

TEST_F(AddressTest, ANewAddressIsSentTrimmedAndTheEditorCloses) {
    auto editor = openEditor();
    // Blanks surround the name and the address, and the phone number has one inside. The first
    // kind is to be dropped on sending, the second kept. The last value, the area code, is not
    // filled in.
    fill({" 赵小燕 ", "021-6457 0000", "\t虹桥路1号港汇广场 ", "200030", ""});
    tapInSaveRow("保存");
    EXPECT_TRUE(app.shows("请选择区地区"));
    // The missing area is noticed on the device, so nothing reaches the peer.
    EXPECT_TRUE(app.peer.requests("IF00171010").empty());

    // The area chosen in the picker comes back to the form, the typed text with it.
    app.env.advance(3);
    app.advanceHalfSecond();
    ASSERT_TRUE(pressRow(*formTable(), {0, 2}));
    app.advanceHalfSecond();
    // Beijing's districts follow the province directly, so no city is chosen. The result is area
    // code 110108 in the request.
    chooseArea("province", "北京");
    chooseArea("district", "海淀区");
    // This is the picker's own save, found by text on the screen, not the one in the form's save
    // row.
    ASSERT_TRUE(platform::Inspector::tapText("保存"));
    app.advanceHalfSecond();
    // The same editor has to come back, not a new one, or the typed text would be lost.
    ASSERT_EQ(app.nav->topViewController(), editor);
    app.window->layoutIfNeeded();
    EXPECT_EQ(areaText(), "北京海淀区");
    // The field still holds the blanks as typed, so trimming is done for the request and not in
    // the form.
    EXPECT_EQ(field("nameField")->text(), " 赵小燕 ");
    tapInSaveRow("defaultBtn");
    tapInSaveRow("保存");
    ASSERT_TRUE(app.waitForRequests("IF00171010", 1));
    // The toggle tapped above gives is_default "1", and the empty receiver_id marks a new address.
    // The blank inside the phone number is still there.
    EXPECT_EQ(app.peer.requests("IF00171010")[0].body, (json{{"ship_name", "赵小燕"},
                                                             {"mobile", "021-6457 0000"},
                                                             {"area_store", "110108"},
                                                             {"address", "虹桥路1号港汇广场"},
                                                             {"zip_code", "200030"},
                                                             {"is_default", "1"},
                                                             {"receiver_id", ""}}));
    ASSERT_TRUE(app.waitFor([&] { return app.nav->topViewController() != editor; }));
}

TEST_F(AddressTest, AFailedSaveKeepsTheFormAndSaysWhy) {
    // Scripted before the save, so that the save meets the refusal.
    app.peer.script("IF00171010", peer::Script::rejection("05001", "收货地址最多保存5个"));
    auto editor = openEditor(stored());
    tapInSaveRow("保存");
    ASSERT_TRUE(app.waitFor([&] { return app.shows("收货地址最多保存5个"); }));
    // A change sends the id of the saved address along, where a new address sends an empty one.
    EXPECT_EQ(app.peer.requests("IF00171010")[0].body["receiver_id"], "R202");
    EXPECT_EQ(app.nav->topViewController(), editor);
    EXPECT_EQ(field("nameField")->text(), "王芳");
}

TEST_F(AddressTest, FieldsStopAtTheirLengthAndSayWhy) {
    auto editor = openEditor();
    struct Case {
        std::shared_ptr<platform::TextField> field;
        std::string fits, oneMore, toast;
    };
    // All fields are looked up once, while the editor shows. For the address a single Latin letter
    // after 60 characters is already too much, although it counts only half.
    const Case cases[] = {
        {field("nameField"), repeat("张", 15), "张", "收货人姓名不能多于15个字"},
        {field("phoneField"), repeat("1", 20), "1", "电话号码不能多于20位"},
        {field("addressField"), repeat("路", 60), "a", "地址不能多于60个字"},
        {field("zipcodeField"), "100022", "3", "邮编必须是6位"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.toast);
        // Ten thousand characters pasted at once are refused whole, and the toast says why.
        EXPECT_FALSE(platform::Inspector::paste(c.field, repeat("8", 10000)));
        // Nothing of the paste is kept, not even the part that would have fitted.
        EXPECT_EQ(c.field->text(), "");
        EXPECT_TRUE(app.shows(c.toast));
        // Both halves of a round expect the same message, so time has to pass for the first toast
        // to go; otherwise it would answer for the second.
        app.env.advance(3);
        app.advanceHalfSecond();
        // Typed up to the length, the field takes every key, and refuses the next one.
        EXPECT_TRUE(platform::Inspector::paste(c.field, c.fits));
        // No key is taken, and the text stays exactly at its limit.
        EXPECT_EQ(platform::Inspector::type(c.field, c.oneMore), 0);
        EXPECT_EQ(c.field->text(), c.fits);
        EXPECT_TRUE(app.shows(c.toast));
        app.env.advance(3);
        app.advanceHalfSecond();
        // Deleting is always let through.
        EXPECT_TRUE(platform::Inspector::deleteBackward());
    }
}

TEST_F(AddressTest, TypedTextSurvivesAVisitToTheAreaPicker) {
    openEditor(stored());
    // Name and zip code are changed and the phone number is left alone, so the return can be
    // checked for both edited and untouched fields.
    field("nameField")->setText("王芳芳");
    field("zipcodeField")->setText("200031");
    ASSERT_TRUE(pressRow(*formTable(), {0, 2}));
    app.advanceHalfSecond();
    auto picker = std::dynamic_pointer_cast<AreaController>(app.nav->topViewController());
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->status, 1);
    // The picker starts from the area the form holds, not from an empty choice.
    EXPECT_EQ(picker->areaCode, "310104");
    // Leaves by the back button with no area chosen, unlike the test above that saves in the
    // picker.
    ASSERT_TRUE(platform::Inspector::tap(platform::Inspector::findId("navBack")));
    app.advanceHalfSecond();
    app.window->layoutIfNeeded();
    // Looked up again after the return, since the field must be showing before its text is read.
    ASSERT_TRUE(field("nameField"));
    EXPECT_EQ(field("nameField")->text(), "王芳芳");
    EXPECT_EQ(field("zipcodeField")->text(), "200031");
    EXPECT_EQ(field("phoneField")->text(), "13912345678");
}

TEST_F(AddressTest, DeleteAsksFirstThenRemovesTheAddress) {
    auto editor = openEditor(stored());
    tapInSaveRow("删除");
    auto sheet = platform::Inspector::find<platform::Alert>();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->title(), "删除收货地址");
    EXPECT_EQ(sheet->buttonTitles(), (std::vector<std::string>{"删除", "取消"}));
    // Indexes follow the order of the titles checked above: 0 deletes, 1 cancels.
    sheet->dismissWithButtonIndex(1); // 取消
    app.advanceHalfSecond();
    // Cancelling sends nothing, which is checked before the sheet is opened a second time.
    EXPECT_TRUE(app.peer.requests("IF00171011").empty());

    tapInSaveRow("删除");
    // The first sheet has been dismissed, so the new one has to be found afresh.
    sheet = platform::Inspector::find<platform::Alert>();
    ASSERT_TRUE(sheet);
    sheet->dismissWithButtonIndex(0);
    ASSERT_TRUE(app.waitForRequests("IF00171011", 1));
    EXPECT_EQ(app.peer.requests("IF00171011")[0].body, (json{{"receiver_id", "R202"}}));
    // The editor closes after a delete as it does after a save; the wait allows for the reply to
    // come in first.
    ASSERT_TRUE(app.waitFor([&] { return app.nav->topViewController() != editor; }));
}

} // namespace
} // namespace veltrox::test
