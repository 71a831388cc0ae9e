/*
 * Offers camera, photo library or cancel, and calls the caller's function only for a source that
 * can be opened.
 */
#include "Common/Views/PhotoSourceSheet.h"

#include "platform/ui/Alert.h"

namespace veltrox {

void PhotoSourceSheet::show(Chosen chosen) {
    auto sheet = platform::Alert::create("", "", platform::AlertStyle::ActionSheet);
    sheet->addButton("拍照", platform::AlertActionStyle::Default, [chosen] {
        // Availability is asked when the button is tapped, not when the sheet is built. Without a
        // camera the alert ends the matter and `chosen` is not called.
        if (!platform::ImagePicker::isSourceTypeAvailable(platform::ImagePickerSourceType::Camera)) {
            auto alert = platform::Alert::create("", "没有摄像头");
            alert->addButton("确定");
            alert->show();
            return;
        }
        chosen(platform::ImagePickerSourceType::Camera);
    });
    sheet->addButton("从手机相册选择", platform::AlertActionStyle::Default,
                     [chosen] { chosen(platform::ImagePickerSourceType::PhotoLibrary); });
    sheet->addButton("取消", platform::AlertActionStyle::Cancel);
    sheet->show();
}

} // namespace veltrox
