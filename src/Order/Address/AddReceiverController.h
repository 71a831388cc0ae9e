// The address editor "收货人信息": adds a new delivery address, or changes or deletes the one it
// was given. A form of six rows (name, phone, area, address, zip code, and the save row with the
// default toggle and, for a change, the delete button; the list is "receiverForm"). "保存" checks
// the trimmed fields in order (ReceiverForm) and sends them; the editor pops once the server has saved or
// deleted the address, and the list below reloads when it shows again.
//
// The area row opens the area picker, which hands its code back through updateAreaCode; what was
// typed into the fields survives the visit.
#pragma once

#include "Common/Views/AreaDelegate.h"
#include "Common/Views/PushedScreen.h"
#include "Model/Receiver.h"
#include "Order/Address/ReceiverCellDelegates.h"
#include "Order/Address/ReceiverForm.h"

#include "platform/foundation/Error.h"
#include "platform/foundation/Forward.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"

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

    // Inputs: the address to change; none for a new address. The editor keeps its own copy, so a
    // reload of the list below cannot pull it away.
    std::optional<Receiver> receiver;

protected:
    AddReceiverController() = default;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    using Form = ReceiverForm::Texts;
    // The toast of a text that `field` would hold past its length (nothing within it).
    std::optional<std::string> overLength(const platform::TextField& field, std::string_view text) const;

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

    Form typedForm() const;
    void keepTypedText();
    void didSave();
    void didFail(const platform::Error& error);
    void sendDelete();
    void moveForm(double y);
    void keyboardWillHide(const platform::Notification&);

    bool isEdit = false;
    // The chosen area code (sent as "area_store"); unset until the editor first appears.
    std::optional<std::string> areaCode;
    std::shared_ptr<platform::TextField> nameField, phoneField, addressField, zipcodeField;
    std::shared_ptr<platform::Button> isDefaultBtn;
    std::shared_ptr<platform::TableView> myTableView;
    std::optional<Form> m_typed; // the fields' texts when the editor was last covered
};

} // namespace veltrox
