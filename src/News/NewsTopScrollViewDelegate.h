// What the channel bar asks of the news tab: show the page of a channel.
#pragma once

namespace veltrox {

class NewsTopScrollViewDelegate {
public:
    virtual ~NewsTopScrollViewDelegate() = default;
    virtual void updateMainView(int channelIndex) = 0;
};

} // namespace veltrox
