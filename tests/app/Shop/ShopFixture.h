// The shop's fixture: the personal centre's (peer, sandbox, virtual time, a logged-on account, the
// storyboard "Main" and a key window) in the device zone Asia/Shanghai, with helpers for shop
// replies and screens.
#pragma once

#include "tests/app/Account/CentreFixture.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace veltrox::test {

class ShopTest : public CentreTest {
protected:
    ShopTest();
    ~ShopTest() override;

    // A flash-sale goods row of period `ptId` ("" leaves the key out).
    static nlohmann::json goodsRow(const std::string& ptId, const std::string& goodsId,
                                   const std::string& time = "3600000", const std::string& status = "1",
                                   const std::string& kind = "1");
    // One reply page of the goods list, answered once.
    void scriptGoodsPage(const nlohmann::json& rows, const std::string& haveNext = "0");
    // Waits until `count` requests of `tid` reached the peer.
    bool waitForRequests(const std::string& tid, size_t count);
    size_t requestCount(const std::string& tid) const { return peer.requests(tid).size(); }
    // A root screen in a tab, with `screen` pushed over it.
    void showPushed(const std::shared_ptr<platform::ViewController>& screen);

private:
    std::optional<std::string> m_zone;
};

} // namespace veltrox::test
