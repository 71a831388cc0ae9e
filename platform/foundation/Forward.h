// Forward declarations of the foundation's classes, for headers that only name these types.
#pragma once

namespace platform {

class Bundle;
class Clock;
class Device;
class DispatchQueue;
class ManualClock;
class NotificationCenter;
class PlistValue;
class RunLoop;
class Sandbox;
class SimulatedDevice;
class SystemClock;
class Timer;
class UserDefaults;
template <typename T> class NoDestructor;
struct DeviceFacts;
struct Error;
struct Notification;

} // namespace platform
