#include "Account/FeedbackDraft.h"

#include "platform/foundation/Files.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Sandbox.h"

namespace veltrox {

namespace {
constexpr const char* kContent = "content.txt";
constexpr const char* kImgUrls = "tmpImgUrl.plist";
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
    if (Files::exists(path(kContent)))
        if (auto text = Files::readText(path(kContent)); text.ok()) draft.text = std::move(text).value();
    for (int slot = 0; slot < kSlots; ++slot) {
        auto file = path(imageName(slot));
        if (!Files::exists(file)) continue;
        if (auto image = platform::Image::fromFile(file); image.ok()) draft.images[slot] = image.value();
    }
    if (Files::exists(path(kImgUrls))) {
        if (auto plist = platform::PropertyList::readFile(path(kImgUrls));
            plist.ok() && plist.value().array()) {
            std::vector<std::string> keys;
            for (const auto& item : *plist.value().array())
                if (item.string()) keys.push_back(*item.string());
            draft.imgUrls = std::move(keys);
        }
    }
    return draft;
}

platform::Result<void> FeedbackDraft::save() const {
    using platform::Files;
    // A field left empty takes its file away: a cleared text or a removed photo must not come back.
    auto removeFile = [](const std::string& name) {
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
            (void)Files::writeAtomically(path(imageName(slot)), png.value());
    }
    if (imgUrls) {
        platform::PlistValue::Array keys(imgUrls->begin(), imgUrls->end());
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
        if (platform::Files::exists(path(name))) (void)platform::Files::remove(path(name));
}

bool FeedbackDraft::exists() {
    for (const auto& name : draftFiles())
        if (platform::Files::exists(path(name))) return true;
    return false;
}

} // namespace veltrox

namespace veltrox {

void FeedbackDraft::removePhoto(int slot) {
    if (slot < 0 || slot >= kSlots) return;
    for (int i = slot; i < kSlots; ++i)
        images[i] = i + 1 < kSlots ? images[i + 1] : nullptr;
    if (imgUrls && slot < static_cast<int>(imgUrls->size())) imgUrls->erase(imgUrls->begin() + slot);
}

} // namespace veltrox
