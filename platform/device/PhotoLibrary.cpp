/*
 * Keeps the album in memory as a list of assets, with a second list of the URLs the app saved
 * itself. saveImage() and the simulated addPhoto() both store through add(), but only saveImage()
 * checks access and records the URL, which is how savedPhotos() tells the two kinds apart.
 */
#include "platform/device/PhotoLibrary.h"

#include "platform/device/SharedKit.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UUID.h"

namespace platform {

PhotoLibrary& PhotoLibrary::shared() {
    return sharedKit<PhotoLibrary>();
}

std::string PhotoLibrary::add(std::shared_ptr<Image> image) {
    std::string url = "assets-library://asset/asset.JPG?id=" + UUID::generate() + "&ext=JPG";
    m_assets.push_back({std::move(image), url});
    return url;
}

void PhotoLibrary::saveImage(std::shared_ptr<Image> image, SaveCompletion completion) {
    // The result starts as the no-image error and is replaced in the other cases. Denial is tested
    // first, so a null image while access is denied reports AccessDenied.
    Result<std::string> result = Error{kErrorDomain, NoImage, "PhotoLibrary: no image to save"};
    if (m_denied) {
        result = Error{kErrorDomain, AccessDenied, "PhotoLibrary: the user denied access to the photo album"};
    } else if (image) {
        std::string url = add(std::move(image));
        m_savedByApp.push_back(url);
        result = url;
    }
    // The photo is already stored here; without a completion only the report is skipped.
    if (!completion) return;
    RunLoop::main().post(
        [completion = std::move(completion), result = std::move(result)] { completion(result); });
}

std::optional<PhotoAsset> PhotoLibrary::asset(const std::string& referenceURL) const {
    for (const auto& asset : m_assets)
        if (asset.referenceURL == referenceURL) return asset;
    return std::nullopt;
}

void PhotoLibrary::resetForTesting() {
    m_assets.clear();
    m_savedByApp.clear();
    m_denied = false;
}

std::string SimulatedPhotoLibrary::addPhoto(std::shared_ptr<Image> image) {
    // Goes straight to add(), so it works even while access is denied.
    return PhotoLibrary::shared().add(std::move(image));
}

void SimulatedPhotoLibrary::setAccessDenied(bool denied) {
    PhotoLibrary::shared().m_denied = denied;
}

std::vector<PhotoAsset> SimulatedPhotoLibrary::savedPhotos() {
    std::vector<PhotoAsset> saved;
    for (const auto& url : PhotoLibrary::shared().m_savedByApp)
        if (auto asset = PhotoLibrary::shared().asset(url)) saved.push_back(*asset);
    return saved;
}

} // namespace platform
