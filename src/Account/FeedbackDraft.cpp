#include "Account/FeedbackDraft.h"

#include "Account/FeedbackController.h"

#include "platform/foundation/Files.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/ImageBounds.h"
#include "platform/net/RemoteImageLoader.h"

namespace veltrox {

namespace {
constexpr const char* kContent = "content.txt";
constexpr const char* kImgUrls = "tmpImgUrl.plist";
// The largest file of each kind the form writes, with room to spare: its text in any UTF-8 (at
// most 4 bytes a unit); a photo within the image pixel limit; a key list of three keys.
constexpr size_t kMaxTextBytes = 8192;
constexpr uint64_t kMaxImagePixels = platform::RemoteImageLoader::kDefaultMaxPixels;
constexpr size_t kMaxKeyListBytes = 65536;

// The draft file `name` read whole when it is at most `largest` bytes long. One that is a link, no
// regular file or longer is damage, set aside as "<name>.corrupt-<time>" so that a save starts it
// anew; a missing file is only missing.
platform::Result<std::string> readDraftFile(const std::string& name, size_t largest) {
    return platform::Files::readKept(FeedbackDraft::path(name), largest);
}
} // namespace

std::string FeedbackDraft::path(const std::string& name) {
    return platform::Sandbox::current().caches() + "/" + name;
}

std::string FeedbackDraft::imageName(int slot) {
    return "tmpImg" + std::to_string(slot + 1) + ".png";
}

FeedbackDraft FeedbackDraft::load() {
    using platform::Files;
    FeedbackDraft draft;
    // The files may have been changed behind the app's back: each is read whole within what the
    // form writes there, one that is a link, no regular file or past that being set aside and the
    // draft going on without it. What is loaded stays within what the form itself takes (its text
    // limit, at most kSlots photos within the image pixel limit).
    if (auto text = readDraftFile(kContent, kMaxTextBytes); text.ok())
        draft.text = platform::Text::prefixUtf16(text.value(), FeedbackController::kMaxLength);
    for (int slot = 0; slot < kSlots; ++slot) {
        auto bytes =
            readDraftFile(imageName(slot), platform::RemoteImageLoader::largestEncodedBytes(kMaxImagePixels));
        if (!bytes.ok()) continue;
        auto image = platform::Image::fromDataLimited(
            std::span(reinterpret_cast<const uint8_t*>(bytes.value().data()), bytes.value().size()),
            kMaxImagePixels);
        if (image.ok()) draft.images[slot] = image.value();
    }
    if (auto keyList = readDraftFile(kImgUrls, kMaxKeyListBytes); keyList.ok() && !keyList.value().empty()) {
        if (auto plist = platform::PropertyList::parse(keyList.value());
            plist.ok() && plist.value().array()) {
            std::vector<std::string> keys;
            for (const auto& item : *plist.value().array())
                if (item.string() && keys.size() < size_t(kSlots)) keys.push_back(*item.string());
            draft.imgUrls = std::move(keys);
        }
    }
    // A photo left out leaves no gap: the ones after it move up, each with its album key, so that the
    // form shows every photo it holds (one behind an empty slot would be sent without being seen).
    for (int slot = kSlots - 1; slot >= 0; --slot)
        if (!draft.images[slot]) draft.removePhoto(slot);
    return draft;
}

platform::Result<void> FeedbackDraft::save() const {
    using platform::Files;
    // A field left empty takes its file away: a cleared text or a removed photo must not come back.
    auto removeFile = [](const std::string& name) {
        // A file that cannot go is read back as the draft it was; the text's write is what is reported.
        if (Files::exists(path(name))) (void)Files::remove(path(name));
    };
    platform::Result<void> textWritten{};
    if (text && !text->empty())
        textWritten = Files::writeAtomically(path(kContent), std::string_view(*text));
    else
        removeFile(kContent);
    for (int slot = 0; slot < kSlots; ++slot) {
        if (!images[slot]) {
            removeFile(imageName(slot));
            continue;
        }
        if (auto png = images[slot]->pngData(); png.ok())
            // A photo not kept only goes missing from the draft; the text's write is what is reported.
            (void)Files::writeAtomically(path(imageName(slot)), png.value());
    }
    if (imgUrls) {
        platform::PlistValue::Array keys(imgUrls->begin(), imgUrls->end());
        // Without the list the draft's photos are sent again in full; the text's write is reported.
        (void)platform::PropertyList::writeFile(path(kImgUrls), platform::PlistValue(std::move(keys)));
    } else {
        removeFile(kImgUrls);
    }
    return textWritten;
}

namespace {
std::vector<std::string> draftFiles() {
    std::vector<std::string> names{kContent, kImgUrls};
    for (int slot = 0; slot < FeedbackDraft::kSlots; ++slot)
        names.push_back(FeedbackDraft::imageName(slot));
    return names;
}
} // namespace

void FeedbackDraft::remove() {
    for (const auto& name : draftFiles())
        // A file that stays comes back as the draft next time: the same as not sending it.
        if (platform::Files::exists(path(name))) (void)platform::Files::remove(path(name));
}

bool FeedbackDraft::exists() {
    for (const auto& name : draftFiles())
        if (platform::Files::exists(path(name))) return true;
    return false;
}

} // namespace veltrox

namespace veltrox {

std::shared_ptr<platform::Image> FeedbackDraft::fitted(std::shared_ptr<platform::Image> photo) {
    if (!photo) return photo;
    const int width = photo->pixelWidth(), height = photo->pixelHeight();
    const auto fit = platform::ImageBounds::fitted(uint64_t(width), uint64_t(height), kMaxImagePixels);
    if (fit.width == width && fit.height == height) return photo;
    auto scaled = photo->scaledTo({double(fit.width) / photo->scale(), double(fit.height) / photo->scale()});
    // NOTE: without the memory to scale it the photo is kept as picked: the slot and the upload still
    // hold it, a draft does not bring it back.
    return scaled ? scaled : photo;
}

void FeedbackDraft::removePhoto(int slot) {
    if (slot < 0 || slot >= kSlots) return;
    for (int i = slot; i < kSlots; ++i)
        images[i] = i + 1 < kSlots ? images[i + 1] : nullptr;
    if (imgUrls && slot < static_cast<int>(imgUrls->size())) imgUrls->erase(imgUrls->begin() + slot);
}

} // namespace veltrox
