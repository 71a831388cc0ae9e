#include "tests/app/Account/FeedbackRig.h"
#include "tests/apphelp/LeftIdle.h"
#include "tests/apphelp/OnScreen.h"

#include "Account/FeedbackController.h"
#include "Account/ShakeAndCutter.h"
#include "app/Scenes.h"
#include "platform/foundation/Files.h"
#include "platform/graphics/Canvas.h"
#include "platform/net/RemoteImageLoader.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Application.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/Label.h"

#include <algorithm>
#include <cmath>

namespace veltrox::test {

FeedbackRig::FeedbackRig() {
    registerMainStoryboard();
    (void)platform::Files::createDirectories(env.sandbox().caches());
    nav = platform::NavigationController::create(platform::ViewController::create());
    window = platform::Window::create();
    window->setRootViewController(nav);
    window->makeKeyAndVisible();
    platform::RemoteImageLoader::shared()->setFetcher(
        [served = m_served](const std::string& url) -> platform::Result<std::vector<uint8_t>> {
            std::lock_guard lock(served->mutex);
            auto found = served->bytes.find(url);
            if (found == served->bytes.end())
                return platform::Error{"FeedbackRig", 404, url + ": not served"};
            return found->second;
        });
}

FeedbackRig::~FeedbackRig() {
    nav.reset();
    window.reset();
    expectLeftIdle(env);
}

void FeedbackRig::serve(const std::string& url, const std::shared_ptr<platform::Image>& image) {
    auto png = image->pngData();
    ASSERT_TRUE(png.ok());
    std::lock_guard lock(m_served->mutex);
    m_served->bytes[url] = png.value();
}

std::string FeedbackRig::textIn(const platform::View& row, const std::string& id) {
    auto label = std::dynamic_pointer_cast<platform::Label>(idIn(row, id));
    return label ? label->text() : "<hidden>";
}

std::shared_ptr<platform::ImageView> FeedbackRig::imageIn(const platform::View& row, const std::string& id) {
    return std::dynamic_pointer_cast<platform::ImageView>(idIn(row, id));
}

void FeedbackRig::show(const std::shared_ptr<platform::ViewController>& controller) {
    nav->pushViewController(controller, false);
    env.advance(1.0);
}

std::shared_ptr<platform::Image> FeedbackRig::photo(platform::Color color, int width, int height) {
    platform::Canvas canvas({double(width), double(height)}, 1.0, platform::Opacity::Opaque);
    canvas.setFillColor(color);
    canvas.fillRect({0, 0, double(width), double(height)});
    return canvas.makeImage();
}

platform::Image::Bytes FeedbackRig::solidPng(int width, int height, platform::Color color) {
    using Bytes = platform::Image::Bytes;
    auto put32 = [](Bytes& out, uint32_t value) {
        for (int shift = 24; shift >= 0; shift -= 8)
            out.push_back(uint8_t(value >> shift));
    };
    auto crc = [](const uint8_t* data, size_t size) {
        uint32_t c = 0xffffffffu;
        for (size_t i = 0; i < size; ++i) {
            c ^= data[i];
            for (int bit = 0; bit < 8; ++bit)
                c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
        }
        return c ^ 0xffffffffu;
    };
    Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    auto chunk = [&](const char* type, const Bytes& data) {
        put32(png, uint32_t(data.size()));
        const size_t start = png.size();
        png.insert(png.end(), type, type + 4);
        png.insert(png.end(), data.begin(), data.end());
        put32(png, crc(png.data() + start, png.size() - start));
    };
    Bytes header;
    put32(header, uint32_t(width));
    put32(header, uint32_t(height));
    header.insert(header.end(), {1, 3, 0, 0, 0}); // one bit a pixel, from a palette
    chunk("IHDR", header);
    chunk("PLTE", {uint8_t(std::lround(color.red * 255)), uint8_t(std::lround(color.green * 255)),
                   uint8_t(std::lround(color.blue * 255))});
    // Every row: filter 0 and all pixels palette entry 0, zeros all, kept in stored (uncompressed)
    // deflate blocks of a zlib stream.
    const size_t raw = size_t(height) * (1 + (size_t(width) + 7) / 8);
    Bytes stream{0x78, 0x01};
    for (size_t done = 0; done < raw;) {
        const size_t block = std::min<size_t>(raw - done, 65535);
        done += block;
        stream.push_back(done == raw ? 1 : 0);
        stream.insert(stream.end(),
                      {uint8_t(block), uint8_t(block >> 8), uint8_t(~block), uint8_t(~block >> 8)});
        stream.insert(stream.end(), block, 0);
    }
    // The Adler-32 of `raw` zeros: 1 and the sum of those ones, each modulo 65521.
    put32(stream, uint32_t((raw % 65521) << 16 | 1));
    chunk("IDAT", stream);
    chunk("IEND", {});
    return png;
}

std::shared_ptr<platform::Image> FeedbackRig::squareOnWidePhoto() {
    platform::Canvas canvas({400, 300}, 1.0, platform::Opacity::Opaque);
    canvas.setFillColor(platform::Color::white());
    canvas.fillRect({0, 0, 400, 300});
    canvas.setFillColor(platform::Color::black());
    canvas.fillRect({125, 75, 150, 150});
    return canvas.makeImage();
}

std::string FeedbackRig::alertMessage() {
    auto alert = platform::Inspector::find<platform::Alert>();
    return alert ? alert->message() : std::string();
}

std::vector<std::string> FeedbackRig::toastsOn(const platform::Window& window) {
    std::vector<std::string> texts;
    auto views = window.subviews();
    // A toast is a rounded black box on the window holding one label.
    for (size_t i = 1; i < views.size(); ++i) {
        const auto& box = views[i];
        if (box->subviews().size() != 1 || box->backgroundColor() != platform::Color::black() ||
            box->cornerRadius() != 5)
            continue;
        if (auto label = std::dynamic_pointer_cast<platform::Label>(box->subviews()[0]))
            texts.push_back(label->text());
    }
    return texts;
}

} // namespace veltrox::test
