// The action sheet a screen shows before it opens the image picker: "拍照", "从手机相册选择" and
// "取消". Choosing the camera on a phone without one shows the alert "没有摄像头" instead.
//
//     PhotoSourceSheet::show(platform::bindWeak(self<T>(), &T::presentPicker));
#pragma once

#include "platform/device/ImagePicker.h"

#include <functional>

namespace veltrox {

class PhotoSourceSheet {
public:
    PhotoSourceSheet() = delete;

    // `chosen` gets the source the user picked; bind it weakly to its screen.
    using Chosen = std::function<void(platform::ImagePickerSourceType)>;
    static void show(Chosen chosen);
};

} // namespace veltrox
