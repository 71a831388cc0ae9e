// Forward declarations of the UI toolkit's classes.
#pragma once

namespace platform {

class Image;
class Responder;
class View;
class Window;
class Label;
class Control;
class Button;
class ImageView;
class TextField;
class TextView;
class ScrollView;
class TableView;
class TableViewCell;
class CollectionView;
class CollectionViewCell;
class GestureRecognizer;
class LayoutConstraint;
class ViewController;
class NavigationController;
class TabBarController;
class Application;
class Storyboard;
class BarButtonItem;
class NavigationItem;
class TabBarItem;
struct LayerAnimation;
class ViewAnimation;

} // namespace platform
