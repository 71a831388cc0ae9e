/*
 * Keeps the photos in a vector without gaps, so slot n is element n - 1 and the count alone tells
 * which slots are filled.
 */
#include "Order/Refund/RefundPhotos.h"

#include <algorithm>

namespace veltrox {

bool RefundPhotos::add(Photo photo) {
    if (count() >= kSlots || holdsReference(photo.reference)) return false;
    m_photos.push_back(std::move(photo));
    return true;
}

void RefundPhotos::remove(int slot) {
    if (slot < 1 || slot > count()) return;
    m_photos.erase(m_photos.begin() + (slot - 1));
}

bool RefundPhotos::holdsReference(const std::string& reference) const {
    if (reference.empty()) return false;
    return std::any_of(m_photos.begin(), m_photos.end(),
                       [&](const Photo& photo) { return photo.reference == reference; });
}

const RefundPhotos::Photo* RefundPhotos::at(int slot) const {
    if (slot < 1 || slot > count()) return nullptr;
    // The pointer leads into the vector: a later add() or remove() can invalidate it, so use it at
    // once.
    return &m_photos[static_cast<size_t>(slot - 1)];
}

} // namespace veltrox
