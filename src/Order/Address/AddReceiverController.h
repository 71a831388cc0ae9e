// The address editor "收货人信息": adds a new delivery address, or changes or deletes the one it
// was given. A form of six rows (name, phone, area, address, zip code, and the save row with the
// default toggle and, for a change, the delete button). "保存" checks the trimmed fields in order
// and sends them; the editor pops once the server has saved or deleted the address, and the list
// below reloads when it shows again.
//
// The area row opens the area picker, which hands its code back through updateAreaCode; what was
// typed into the fields survives the visit.
#pragma once

#include "Common/Views/AreaDelegate.h"
#include "Common/Views/PushedScreen.h"
#include "Model/Receiver.h"
#include "Order/Address/ReceiverCellDelegates.h"

#include "platform/foundation/Error.h"
#include "platform/foundation/Forward.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace veltrox {

class AddReceiverController : public PushedScreen,
                              public platform::TableViewDataSource,
                              public platform::TableViewDelegate,
                              public platform::TextFieldDelegate,
                              public SaveReceiverCellDelegate,
                              public DelReceiverCellDelegate,
                              public AreaDelegate {
public:
    static std::shared_ptr<AddReceiverController> create();

    // Input, set before the push: the address to change; none for a new address. The editor keeps
    // its own copy, so a reload of the list below cannot pull it away.
    std::optional<Receiver> receiver;

    bool isEdit = false;
    // The chosen area code (sent as "area_store"); unset until the editor first appears.
    std::optional<std::string> areaCode;
    std::shared_ptr<platform::TextField> nameField, phoneField, addressField, zipcodeField;
    std::shared_ptr<platform::Button> isDefaultBtn;
    std::shared_ptr<platform::TableView> myTableView;

    // The form's texts as typed.
    struct Form {
        std::string name, phone, address, zip, areaCode;
    };
    // The toast of the first failing check of `form` (each text is trimmed first), or nothing when
    // the address may be sent.
    static std::optional<std::string> refusal(const Form& form);
    // Display length: one per CJK character, one per two ASCII characters, rounded up.
    static int32_t countTheStrLength(std::string_view text);
    // The longest texts the fields take: a name of 15 and an address of 60 (by countTheStrLength),
    // a phone number of 20 characters and a zip code of 6.
    static constexpr int32_t maxName = 15, maxPhone = 20, maxAddress = 60, maxZip = 6;
    // The toast of a text that `field` would hold past its length (nothing within it).
    std::optional<std::string> overLength(const platform::TextField& field, std::string_view text) const;
    // Spaces and tabs off both ends; line breaks stay.
    static std::string trim(std::string_view text);
    // One or more characters, every one a decimal digit of any script.
    static bool isNumber(std::string_view text);
    // The region names of an area code: city then district for a district, the own name for a city
    // or province, "" for anything else.
    static std::string getAreaWithCode(const std::string& code);

    void save() override;
    void deleteReceiver() override;
    void updateAreaCode(const std::string& code) override;
    void endEditing();
    void resetMytableView();

    int tableView_numberOfRowsInSection(platform::TableView&, int section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(platform::TableView&,
                                                                             platform::IndexPath) override;
    double tableView_heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView&, platform::IndexPath) override;
    void textFieldDidBeginEditing(platform::TextField& field) override;
    bool textFieldShouldReturn(platform::TextField& field) override;
    // A change that would take a field past its length is refused, and the toast says why.
    bool textField_shouldChangeCharactersInRange_replacementString(platform::TextField& field,
                                                                   platform::TextRange range,
                                                                   const std::string& replacement) override;

protected:
    AddReceiverController() = default;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    Form typedForm() const;
    void keepTypedText();
    void didSave();
    void didFail(const platform::Error& error);
    void sendDelete();
    void moveForm(double y);
    void keyboardWillHide(const platform::Notification&);

    std::optional<Form> m_typed; // the fields' texts when the editor was last covered
};

} // namespace veltrox
