// The keys of the app's user defaults, each named once. The texts are what stored defaults files
// already hold: never change one, or phones lose what they stored under it. Replies kept for a
// transport failure are stored under their operation's name (see ServiceRequest) and are not listed.
//
//     defaults.setString(DefaultsKey::phoneNumber, phone);
#pragma once

namespace veltrox::DefaultsKey {

// The session (see Session): the account, its key for the request envelope, the phone number it
// logged on with, and the stored profile reply. All four are emptied together at log-off.
inline constexpr char account[] = "userAccount";
inline constexpr char rsaPublicKey[] = "rsaPubKey";
inline constexpr char phoneNumber[] = "phoneNo";
inline constexpr char userInfoReply[] = "getUserInfo";

// The device: the joined network's SSID, its MAC address as the portal gave it, the push token, the
// header every request carries, and whether pushes are wanted ("true"/"false").
inline constexpr char ssid[] = "SSID";
inline constexpr char macAddress[] = "mac";
inline constexpr char deviceToken[] = "deviceToken";
inline constexpr char requestHeader[] = "pubHeader";
inline constexpr char pushEnabled[] = "Push";

// The current Wi-Fi grant: seconds granted, when it arrived, seconds left at the last tick or at
// going to the background, the grant reply's time as received, whether the extension pop-up may
// still show ("1"/"0"), and a grant from the in-app browser waiting for the tab ("1"/"0").
inline constexpr char wifiTimeGranted[] = "wifiTimeSum";
inline constexpr char wifiTimeGrantedAt[] = "wifiTime";
inline constexpr char wifiTimeLeft[] = "backTime";
inline constexpr char wifiTimeOfReply[] = "userWiFiTime";
inline constexpr char canRemind[] = "canRemind";
inline constexpr char grantFromBrowser[] = "fromWebWifi";

// First-run marks: the news tab's and the Wi-Fi tab's overlays, the discover tab's shake tip, the
// the log-on page's guide, shown once.
inline constexpr char newsFirstRunShown[] = "first_start1";
inline constexpr char wifiFirstRunShown[] = "first_start2";
inline constexpr char shakeTipShown[] = "first_find";
inline constexpr char loginFirstShown[] = "first";

// Marks of an unread feedback reply ("1"/"0"): on the discover tab, in the settings, in the
// feedback list.
inline constexpr char feedbackMarkOnFind[] = "f_p_flg";
inline constexpr char feedbackMarkInSettings[] = "s_f_flg";
inline constexpr char feedbackMarkInList[] = "f_l_flg";

// The tab last shown ("wifi"/"find"), which the news tab reads when it comes back into view.
inline constexpr char shownTab[] = "kShowedPage";
// The news lists' update markers, by channel.
inline constexpr char newsUpdateTimes[] = "updateTime";
// The last activation while logged on, in seconds since 1970.
inline constexpr char lastUseTime[] = "lastUseTime";
// The news search's history of keywords.
inline constexpr char searchHistory[] = "searchHistory";
// How long the message banner stays, in seconds (number or text).
inline constexpr char messageBannerSeconds[] = "PointOutShowTime";

} // namespace veltrox::DefaultsKey
