// Property-list files (XML, as the phone OS writes them; binary ones are read too).
//
// Errors have domain "PropertyList". Files are written as XML, atomically (Files::writeAtomically).
// NOTE: XML property lists keep dates to whole seconds; a date is written rounded down to its
// second. Dates must lie within the format's range (about 1933 to 2069); texts and keys must not
// hold NUL characters. Either is refused with an error rather than written damaged.
// The writer holds the reader's limits, so that what is written can be read back: a value nested
// deeper than kMaxDepth is refused by both, and a file longer than kLargestFile is neither read
// whole nor written.
//
//     auto plist = PropertyList::readFile(documents + "/user.plist");
//     if (plist.ok()) ...
//     (void)PropertyList::writeFile(path, value);
#pragma once

#include "platform/foundation/Error.h"
#include "platform/foundation/PlistValue.h"

#include <sys/types.h>

#include <string>
#include <string_view>

namespace platform {

class PropertyList {
public:
    // Deepest nesting of arrays and dictionaries, the top level's included: the reader and the
    // conversions all recurse, and a damaged file must be refused rather than exhaust the stack.
    static constexpr int kMaxDepth = 256;
    // Longest file readFile() reads and writeFile() writes: the app's lists are small settings.
    static constexpr size_t kLargestFile = 4 * 1024 * 1024;

    // Reads an XML or binary property list.
    static Result<PlistValue> parse(std::string_view bytes);
    static Result<std::string> toXml(const PlistValue& value);

    // A file past kLargestFile is refused (Files' EFBIG) without being read.
    static Result<PlistValue> readFile(const std::string& path);
    static Result<void> writeFile(const std::string& path, const PlistValue& value, mode_t mode = 0600);
    // Whether a date (seconds since 1970) lies within the range the format can hold.
    static bool holdsDate(TimeInterval secondsSince1970);
};

} // namespace platform
