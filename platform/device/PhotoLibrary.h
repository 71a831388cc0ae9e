// The phone's photo album: the photos on the phone (the image picker's library) and saving a
// picture into it.
//
// Each photo has a reference URL of the form "assets-library://asset/asset.JPG?id=<UUID>&ext=JPG",
// stable for as long as the photo exists; the image picker reports it with a picked photo. Saving
// fails while the user denies the app access to the album (the simulated side chooses). Save
// results arrive later on the main loop. Main thread.
//
//     PhotoLibrary::shared().saveImage(image, [weak](const Result<std::string>& saved) { ... });
//     std::string url = SimulatedPhotoLibrary::addPhoto(image);   // tests: a photo on the phone
#pragma once

#include "platform/foundation/Error.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class Image;

struct PhotoAsset {
    std::shared_ptr<Image> image;
    std::string referenceURL;
};

class PhotoLibrary {
public:
    using SaveCompletion = std::function<void(const Result<std::string>& referenceURL)>;
    static constexpr const char* kErrorDomain = "PhotoLibrary";
    enum ErrorCode { AccessDenied = 1, NoImage = 2 };

    static PhotoLibrary& shared();

    // Adds `image` to the album; the completion gets the new photo's reference URL, or the error
    // (access denied, no image).
    void saveImage(std::shared_ptr<Image> image, SaveCompletion completion);

    // Every photo, oldest first.
    const std::vector<PhotoAsset>& assets() const { return m_assets; }
    std::optional<PhotoAsset> asset(const std::string& referenceURL) const;

    // An empty album, access allowed.
    void resetForTesting();

private:
    template <typename T> friend T& sharedKit();
    PhotoLibrary() = default;
    friend class SimulatedPhotoLibrary;
    std::string add(std::shared_ptr<Image> image);

    std::vector<PhotoAsset> m_assets;
    std::vector<std::string> m_savedByApp;
    bool m_denied = false;
};

// The simulated side: the photos already on the phone and the user's answer to album access.
class SimulatedPhotoLibrary {
public:
    // Puts a photo on the phone; returns its reference URL.
    static std::string addPhoto(std::shared_ptr<Image> image);
    static void setAccessDenied(bool denied);
    // The photos the app saved, oldest first.
    static std::vector<PhotoAsset> savedPhotos();
};

} // namespace platform
