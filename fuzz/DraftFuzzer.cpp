// Feeds arbitrary files to the feedback draft loader: the text, a photo and the key list as they
// may be found in the caches folder after anything changed them. What loads stays within the
// form's limits.
//
// The input is the three files' bytes, separated by the line "--8<--".
#include "Account/FeedbackController.h"
#include "Account/FeedbackDraft.h"
#include "fuzz/FuzzTarget.h"

#include "platform/foundation/Files.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/Text.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

using namespace veltrox;
using veltrox::fuzz::check;

namespace {

// A sandbox of the run's own, removed when the run ends.
struct OwnSandbox {
    std::string root;
    OwnSandbox() {
        char name[] = "/tmp/veltrox-fuzz-draft-XXXXXX";
        if (const char* made = ::mkdtemp(name)) root = made;
        if (!root.empty()) platform::Sandbox::setCurrent(root);
    }
    ~OwnSandbox() {
        std::error_code ignored;
        if (!root.empty()) std::filesystem::remove_all(root, ignored);
    }
};

void useOwnSandbox() {
    static const OwnSandbox sandbox;
}

void put(const std::string& name, std::string_view bytes) {
    (void)platform::Files::writeAtomically(FeedbackDraft::path(name), bytes);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    useOwnSandbox();
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    constexpr std::string_view kSeparator = "\n--8<--\n";
    std::string_view files[3];
    for (auto& file : files) {
        size_t cut = rest.find(kSeparator);
        file = rest.substr(0, cut);
        rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + kSeparator.size());
    }
    FeedbackDraft::remove();
    put("content.txt", files[0]);
    put(FeedbackDraft::imageName(0), files[1]);
    put("tmpImgUrl.plist", files[2]);

    auto draft = FeedbackDraft::load();
    if (draft.text) check(platform::Text::utf16Length(*draft.text) <= FeedbackController::kMaxLength);
    if (draft.imgUrls) check(draft.imgUrls->size() <= size_t(FeedbackDraft::kSlots));
    return 0;
}
