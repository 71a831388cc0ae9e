// Forward declarations of the outside kits, for headers that only pass these types along.
#pragma once

namespace platform {

class ImageCropper;
class ImagePicker;
class MediaPlayer;
class Pasteboard;
class PaymentKit;
class PhotoLibrary;
class RemoteNotifications;
class ShareKit;
class SystemSound;
struct PhotoAsset;
struct PickedMedia;
struct ShareContent;
struct ShareResult;
enum class ImagePickerSourceType;
enum class PlaybackState;
enum class ShareStatus;

} // namespace platform
