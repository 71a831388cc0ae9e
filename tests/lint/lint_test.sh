#!/usr/bin/env bash
# scripts/lint keeps the layering: it fails on each kind of forbidden include, naming the file, the
# line, the include and the rule, and it passes on the tree as it is. Each case plants one file in a
# copy of the tree (the lint, its rules and every C++ file, in a repository of its own).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cd "$root"
while IFS= read -r -d '' f; do
  [ -f "$f" ] && printf '%s\0' "$f"
done < <(git ls-files -z --cached --others --exclude-standard -- scripts/lint scripts/lint.rules \
  '*.cpp' '*.cc' '*.c' '*.h' '*.hpp') | xargs -0 cp --parents -t "$work"
cd "$work"
git init -q .
git add -A

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The tree as it is passes.
if ! out=$(scripts/lint --includes-only 2>&1); then
  fail "the tree itself breaks the rules:"
  echo "$out"
fi

# Headers for the planted files to include, one in each part they name.
for target in src/Model src/Common/Util src/Common/Views src/Account src/WiFi src/News src/Shop src/Shop/Lottery src/Order src/Order/Refund src/app tests/support; do
  mkdir -p "$target"
  printf '#pragma once\n' > "$target/LintTarget.h"
  git add "$target/LintTarget.h"
done

# check PLANTED INCLUDE TRACKED EXPECTED: plants PLANTED with INCLUDE on its second line (added to
# git when TRACKED is "tracked"); the lint must fail with EXPECTED (PLANTED:2: forbidden include
# INCLUDE: EXPECTED), or pass when EXPECTED is "ok".
check() {
  local planted=$1 include=$2 tracked=$3 expected=$4 out status=0
  mkdir -p "$(dirname "$planted")"
  printf '// planted by the lint test\n#include %s\n' "$include" > "$planted"
  [ "$tracked" = tracked ] && git add "$planted"
  out=$(scripts/lint --includes-only 2>&1) || status=$?
  if [ "$expected" = ok ]; then
    [ "$status" = 0 ] || fail "$planted including $include: expected a pass, got: $out"
  elif [ "$status" = 0 ]; then
    fail "$planted including $include: expected a failure, the lint passed"
  elif ! grep -qxF -- "$planted:2: forbidden include $include: $expected" <<<"$out"; then
    fail "$planted including $include: expected \"$expected\", got: $out"
  fi
  git rm -q --cached --ignore-unmatch "$planted"
  rm -f "$planted"
}

rules="see scripts/lint.rules"
while IFS='|' read -r planted include tracked expected; do
  [ -n "$planted" ] && check "$planted" "$include" "$tracked" "$expected"
done <<EOF_CASES
platform/ui/LintPlanted.cpp|"Shop/LintTarget.h"|tracked|platform-ui may not include shop (src/Shop/LintTarget.h); $rules
platform/device/LintPlanted.cpp|"src/Order/LintTarget.h"|tracked|platform-device may not include order (src/Order/LintTarget.h); $rules
platform/foundation/LintPlanted.cpp|"platform/graphics/Color.h"|tracked|platform-foundation may not include platform-graphics (platform/graphics/Color.h); $rules
platform/graphics/LintPlanted.cpp|"platform/ui/View.h"|tracked|platform-graphics may not include platform-ui (platform/ui/View.h); $rules
platform/net/LintPlanted.cpp|"platform/ui/View.h"|tracked|platform-net may not include platform-ui (platform/ui/View.h); $rules
peer/LintPlanted.cpp|"Shop/LintTarget.h"|tracked|peer may not include shop (src/Shop/LintTarget.h); $rules
peer/LintPlanted.cpp|"tests/support/LintTarget.h"|tracked|peer may not include test-support (tests/support/LintTarget.h); $rules
peer/LintPlanted.cpp|"platform/foundation/Json.h"|tracked|peer may not include platform-foundation (platform/foundation/Json.h); $rules
src/Common/Views/LintPlanted.cpp|"Account/LintTarget.h"|tracked|views may not include account (src/Account/LintTarget.h); $rules
src/Model/LintPlanted.cpp|"Common/Views/LintTarget.h"|tracked|model may not include views (src/Common/Views/LintTarget.h); $rules
src/Model/LintPlanted.cpp|"Common/Util/LintTarget.h"|tracked|model may not include util (src/Common/Util/LintTarget.h); $rules
src/Model/LintPlanted.cpp|"platform/ui/View.h"|tracked|model may not include platform-ui (platform/ui/View.h); $rules
src/Common/Util/LintPlanted.cpp|"Common/Views/LintTarget.h"|tracked|util may not include views (src/Common/Views/LintTarget.h); $rules
src/Account/LintPlanted.cpp|"WiFi/LintTarget.h"|tracked|account may not include wifi (src/WiFi/LintTarget.h); $rules
src/WiFi/LintPlanted.cpp|"News/LintTarget.h"|tracked|wifi may not include news (src/News/LintTarget.h); $rules
src/Shop/LintPlanted.cpp|"Order/LintTarget.h"|tracked|shop may not include order (src/Order/LintTarget.h); $rules
src/Shop/LintPlanted.cpp|"News/LintTarget.h"|tracked|shop may not include news (src/News/LintTarget.h); $rules
src/Shop/Lottery/LintPlanted.cpp|"Order/Refund/LintTarget.h"|tracked|shop may not include order (src/Order/Refund/LintTarget.h); $rules
src/Order/LintPlanted.cpp|"app/LintTarget.h"|tracked|order may not include app-shell (src/app/LintTarget.h); $rules
src/Shop/LintPlanted.cpp|"../app/LintTarget.h"|tracked|a relative path; name the file from the repository root (or src/ in the app)
tests/app/LintPlanted.cpp|"../support/LintTarget.h"|tracked|a relative path; name the file from the repository root (or src/ in the app)
src/Shop/LintPlanted.cpp|<curl/curl.h>|tracked|shop may not include library curl; $rules
src/News/LintPlanted.cpp|<gtk/gtk.h>|tracked|news may not include library gtk; $rules
src/Shop/LintPlanted.cpp|<libsoup/soup.h>|tracked|no library in scripts/lint.rules names it
src/Shop/LintPlanted.cpp|"NoSuchFile.h"|tracked|names no file of the tree; system headers go in angle brackets
src/Common/Util/LintPlanted.cpp|"Order/LintTarget.h"|untracked|util may not include order (src/Order/LintTarget.h); $rules
platform/web/LintPlanted.h|"Shop/LintTarget.h"|untracked|platform-web may not include shop (src/Shop/LintTarget.h); $rules
src/Shop/LintPlanted.cpp|"Shop/Lottery/LintTarget.h"|tracked|src/Shop/ may not include src/Shop/Lottery/, a folder inside it (reach its screens by scene id); $rules
src/Order/LintPlanted.h|"src/Order/Refund/LintTarget.h"|untracked|src/Order/ may not include src/Order/Refund/, a folder inside it (reach its screens by scene id); $rules
src/Order/LintPlanted.cpp|"Shop/LintTarget.h"|tracked|ok
src/Shop/Lottery/LintPlanted.cpp|"Shop/LintTarget.h"|tracked|ok
src/Order/Refund/LintPlanted.cpp|"Order/LintTarget.h"|tracked|ok
src/app/LintPlanted.cpp|"Shop/Lottery/LintTarget.h"|tracked|ok
src/Order/LintPlanted.cpp|"Shop/Lottery/LintTarget.h"|tracked|ok
src/Order/Refund/LintPlanted.cpp|"Shop/LintTarget.h"|tracked|ok
src/News/LintPlanted.cpp|"WiFi/LintTarget.h"|untracked|ok
src/app/LintPlanted.cpp|"Order/LintTarget.h"|tracked|ok
tests/app/LintPlanted.cpp|"app/LintTarget.h"|tracked|ok
src/Common/Views/LintPlanted.cpp|"Common/Util/LintTarget.h"|tracked|ok
src/Common/Views/LintPlanted.cpp|"Model/LintTarget.h"|tracked|ok
src/Common/Util/LintPlanted.cpp|"Model/LintTarget.h"|tracked|ok
EOF_CASES

# A rule may let a part include one file of another part by name, and that file alone.
cp scripts/lint.rules "$work/rules.kept"
printf 'may  shop  src/Order/LintTarget.h\n' >> scripts/lint.rules
check src/Shop/LintPlanted.cpp '"Order/LintTarget.h"' tracked ok
check src/Shop/LintPlanted.cpp '"Order/Refund/LintTarget.h"' tracked "shop may not include order (src/Order/Refund/LintTarget.h); $rules"
printf 'may  shop  src/Order/NoSuchFile.h\n' >> scripts/lint.rules
if out=$(scripts/lint --includes-only 2>&1) || ! grep -qF '"src/Order/NoSuchFile.h" names no file of the tree' <<<"$out"; then
  fail "a rule naming a missing file: expected a failure naming it, got: $out"
fi
cp "$work/rules.kept" scripts/lint.rules

# A screen shows only create() and its inputs: any other public data member fails.
printf '%s\n' '#pragma once' '' 'class LintScreen : public PushedScreen {' 'public:' \
  '    static std::shared_ptr<LintScreen> create();' '' '    // Inputs, set before the push:' \
  '    std::string newsId;' '' '    std::shared_ptr<platform::TableView> tableView; // an outlet' \
  'private:' '    std::string kept;' '};' > src/News/LintScreen.h
git add src/News/LintScreen.h
out=$(scripts/lint --includes-only 2>&1) && fail "a screen with a public outlet: expected a failure, the lint passed"
expected='src/News/LintScreen.h:10: public data member `tableView` in the screen LintScreen: keep outlets and state private; inputs set before a push go under a "// Inputs" comment'
grep -qxF -- "$expected" <<<"$out" || fail "a screen with a public outlet: expected \"$expected\", got: $out"
grep -q 'newsId\|kept' <<<"$out" && fail "a screen's input or private member was flagged: $out"
git rm -qf --cached src/News/LintScreen.h
rm -f src/News/LintScreen.h

# Nor does it show its actions, accessors or overrides. A public method fails (one spread over lines
# too, as a delegate override often is); an override fails even under "// Inputs" (an interface's
# setter is reached through the interface), and so does an accessor there (an input is a data
# member); a class function that is an action (void, taking nothing or only its sender) that no
# other file calls fails. What passes: create(), the destructor, a class function (its name on the
# line after its return type too) that is no action, a data member under "// Inputs".
cat > src/News/LintScreen.h <<'EOF_SCREEN'
#pragma once

class LintScreen : public PushedScreen, public LintRecipient {
public:
    static std::shared_ptr<LintScreen> create();
    ~LintScreen() override;
    static std::string titleFor(int kind);
    static void keep(const std::string& newsId);
    static std::shared_ptr<LintScreen>
    open(const std::shared_ptr<platform::NavigationController>& navigation, std::string url);
    static void logOff();
    static void
    doShare(platform::Control& sender);

    // Inputs
    std::string newsId;
    // What the page shows.
    std::shared_ptr<FavorInfo> favorInfo();
    void setNewsId(std::string id) { m_newsId = std::move(id); }
    void setOrderSn(const std::string& orderSn) override { m_newsId = orderSn; }
    void setRefundApplication(const std::string& refundType,
                              const std::string& price) override {
        m_newsId = refundType + price;
    }

    void doRefresh();
    std::shared_ptr<platform::TableViewCell>
    tableView_cellForRowAtIndexPath(platform::TableView&, platform::IndexPath) override;
private:
    void kept();
    std::string m_newsId;
};
EOF_SCREEN
git add src/News/LintScreen.h
out=$(scripts/lint --includes-only 2>&1) && fail "a screen with public methods: expected a failure, the lint passed"
in='in the screen LintScreen'
method='a screen shows only create() and its inputs; keep its actions, accessors and delegate overrides private'
override='keep it private: its callers reach it through the interface it overrides'
accessor='an input is a data member; accessors stand only for an input with a default (listed in scripts/lint)'
action='an action (void, taking nothing or only its sender) that no other screen calls: keep it private'
for expected in \
  "src/News/LintScreen.h:11: public class function \`logOff\` $in: $action" \
  "src/News/LintScreen.h:12: public class function \`doShare\` $in: $action" \
  "src/News/LintScreen.h:18: public accessor \`favorInfo\` under the inputs $in: $accessor" \
  "src/News/LintScreen.h:19: public accessor \`setNewsId\` under the inputs $in: $accessor" \
  "src/News/LintScreen.h:20: public override \`setOrderSn\` $in: $override" \
  "src/News/LintScreen.h:21: public override \`setRefundApplication\` $in: $override" \
  "src/News/LintScreen.h:26: public method \`doRefresh\` $in: $method" \
  "src/News/LintScreen.h:27: public override \`tableView_cellForRowAtIndexPath\` $in: $override"; do
  grep -qxF -- "$expected" <<<"$out" || fail "a screen with public methods: expected \"$expected\", got: $out"
done
grep -q '`\(create\|LintScreen\|titleFor\|keep\|open\|newsId\|kept\|m_newsId\)`' <<<"$out" && fail "a screen's face or private member was flagged: $out"
git rm -qf --cached src/News/LintScreen.h
rm -f src/News/LintScreen.h

# A file in a folder no rule covers fails as a whole.
mkdir -p newarea
printf 'int planted;\n' > newarea/LintPlanted.cpp
if out=$(scripts/lint --includes-only 2>&1) || ! grep -qxF "newarea/LintPlanted.cpp: no part in scripts/lint.rules covers this file" <<<"$out"; then
  fail "a file outside every part: expected a failure naming it, got: $out"
fi
rm -rf newarea

# A tree without a screen header (nor any app header) passes: the screen check has nothing to read.
bare=$(mktemp -d)
mkdir -p "$bare/scripts" "$bare/platform/foundation"
cp scripts/lint scripts/lint.rules "$bare/scripts/"
printf 'int planted;\n' > "$bare/platform/foundation/LintPlanted.cpp"
git -C "$bare" init -q . && git -C "$bare" add -A
out=$("$bare/scripts/lint" --includes-only 2>&1) || fail "a tree without screen headers: expected a pass, got: $out"
rm -rf "$bare"

if [ "$failures" -gt 0 ]; then
  echo "$failures case(s) failed"
  exit 1
fi
echo "lint rules: every planted include failed as it should"
