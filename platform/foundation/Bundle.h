// The app bundle: the read-only resources folder (resources/ as built) and its Info.plist.
//
// The main bundle's root is $VELTROX_BUNDLE_DIR; without it, the first "bundle" folder holding an
// Info.plist found next to the executable or up to three folders above it. Tests and the
// simulator may set it with setMainRoot(). Bundle is a small value naming its root.
//
//     auto path = Bundle::main().pathForResource("area", "db");   // <root>/area.db
//     auto png = Bundle::main().pathForResource("404.png");       // found in <root>/images/
//     std::string version = Bundle::main().infoValue("CFBundleVersion").value_or("");
#pragma once

#include "platform/foundation/Error.h"
#include "platform/foundation/PlistValue.h"

#include <optional>
#include <string>

namespace platform {

class Bundle {
public:
    explicit Bundle(std::string root) : m_root(std::move(root)) {}

    static Bundle main();
    static void setMainRoot(const std::string& root);

    const std::string& root() const { return m_root; }

    // The path of resource `name` (with extension `type` when given; `name` may carry the
    // extension itself). Looks in the root first, then in its subfolders (images/, ...) in name
    // order. A name that is absolute or climbs out with ".." finds nothing.
    std::optional<std::string> pathForResource(const std::string& name, const std::string& type = {}) const;

    // Info.plist as a whole, and one of its text values (CFBundleIdentifier, CFBundleVersion,
    // CFBundleShortVersionString, ...); nullopt when absent or not text.
    Result<PlistValue> infoDictionary() const;
    std::optional<std::string> infoValue(const std::string& key) const;

private:
    std::string m_root;
};

} // namespace platform
