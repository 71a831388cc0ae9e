// The rows of the shop account hub, without a screen: by section, my orders, my vouchers and my
// lottery entries, then the delivery addresses; the scene each opens, which show a count (the
// vouchers' and the lottery entries'), and where each row's bottom line starts (16 points in, from
// the edge under the last row of a section).
//
//     MyAccountMenu::sceneForRow({0, 1});   // "myVouchersController"
#pragma once

#include "platform/ui/TableView.h"

#include <string>

namespace veltrox {

class MyAccountMenu {
public:
    MyAccountMenu() = delete;

    struct Row {
        const char* title;
        const char* icon;
        const char* sceneId;
    };

    static int sectionCount() { return 2; }
    static int rowCount(int section) { return section == 0 ? 3 : 1; }
    // The row at `path`; nullptr outside the menu.
    static const Row* row(platform::IndexPath path);
    // The scene a row opens; empty outside the menu.
    static std::string sceneForRow(platform::IndexPath path);
    // Whether the row shows a count: the vouchers' (row 1) and the lottery entries' (row 2).
    static bool isCounted(platform::IndexPath path) { return path.section == 0 && path.row > 0; }
    static double lineLeading(platform::IndexPath path) {
        return path.section == 1 || path.row == 2 ? 0 : 16;
    }
};

} // namespace veltrox
