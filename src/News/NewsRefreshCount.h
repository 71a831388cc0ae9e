// The banner under the channel bar that tells how many items a refresh brought
// ("为您更新了3条资讯", "未发现新的资讯").
#pragma once

#include "platform/ui/Forward.h"
#include "platform/ui/View.h"

namespace veltrox {

class NewsRefreshCount : public platform::View {
public:
    static std::shared_ptr<NewsRefreshCount> create(platform::Rect frame = {});

    std::weak_ptr<platform::Label> refreshCountLbl;

    void layoutSubviews() override;
    std::string className() const override { return "NewsRefreshCount"; }

protected:
    explicit NewsRefreshCount(platform::Rect frame);
    void build();

private:
    std::shared_ptr<platform::Label> m_label;
};

} // namespace veltrox
