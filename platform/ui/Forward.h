// Forward declarations of the UI toolkit's classes (and, through the modules it builds on, of the
// foundation's and graphics' types), for headers that only name them.
#pragma once

#include "platform/foundation/Forward.h"
#include "platform/graphics/Forward.h"

namespace platform {

class ActivityIndicator;
class Alert;
class Application;
class BarButtonItem;
class Button;
class CollectionView;
class CollectionViewCell;
class CollectionViewDataSource;
class CollectionViewDelegate;
class Control;
class DatePicker;
class GestureRecognizer;
class GestureRecognizerDelegate;
class ImageView;
class Label;
class LayoutConstraint;
class LoadingSpinner;
class NavigationBar;
class NavigationController;
class NavigationControllerDelegate;
class NavigationItem;
class PageControl;
class ProgressHUD;
class ProgressHUDDelegate;
class RefreshControl;
class Responder;
class ScrollView;
class ScrollViewDelegate;
class SegmentedControl;
class Storyboard;
class StoryboardSegue;
class Switch;
class TabBar;
class TabBarController;
class TabBarItem;
class TableView;
class TableViewCell;
class TableViewDataSource;
class TableViewDelegate;
class TextField;
class TextFieldDelegate;
class TextView;
class TextViewDelegate;
class View;
class ViewAnimation;
class ViewController;
class Window;
struct IndexPath;
struct LayerAnimation;

} // namespace platform
