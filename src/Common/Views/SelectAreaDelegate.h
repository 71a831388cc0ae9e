// Receives the row chosen in one level list of the area picker.
#pragma once

#include "Model/CityInfo.h"

namespace veltrox {

class SelectAreaDelegate {
public:
    virtual ~SelectAreaDelegate() = default;
    virtual void saveProvince(const CityInfo& province) = 0;
    virtual void saveCity(const CityInfo& city) = 0;
    virtual void saveDistrictInfo(const CityInfo& district) = 0;
};

} // namespace veltrox
