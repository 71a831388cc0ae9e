// The anchor of the memory comparison (bench/memory_road): one page in a bare WebKitGTK view in an
// offscreen GTK window, with nothing of the app around it. Loads the address given (a blank page
// without one), waits until it has finished (or 30 s), and prints the process's resident memory
// as "rss_MB <now> hwm_MB <peak>" with the time the page took.
//   xvfb-run -a build/rel/bench/bare_page http://127.0.0.1:8080/pages/guide.html
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

// A line of /proc/self/status ("VmRSS:", "VmHWM:") in megabytes.
double statusMegabytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0) return std::stod(line.substr(field.size())) / 1024.0;
    return 0;
}

void loadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer finished) {
    if (event == WEBKIT_LOAD_FINISHED) *static_cast<bool*>(finished) = true;
}

} // namespace

int main(int argc, char** argv) {
    if (!gtk_init_check(&argc, &argv)) {
        std::fprintf(stderr, "bare_page: no display (run under xvfb-run -a)\n");
        return 1;
    }
    GtkWidget* window = gtk_offscreen_window_new();
    GtkWidget* view = webkit_web_view_new();
    gtk_widget_set_size_request(view, 375, 603);
    gtk_container_add(GTK_CONTAINER(window), view);
    gtk_widget_show_all(window);
    bool finished = false;
    g_signal_connect(view, "load-changed", G_CALLBACK(loadChanged), &finished);
    const auto began = std::chrono::steady_clock::now();
    webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), argc > 1 ? argv[1] : "about:blank");
    while (!finished && std::chrono::steady_clock::now() - began < std::chrono::seconds(30))
        g_main_context_iteration(nullptr, TRUE);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
    std::printf("page_loaded %d load_ms %.0f rss_MB %.1f hwm_MB %.1f\n", finished ? 1 : 0, ms,
                statusMegabytes("VmRSS:"), statusMegabytes("VmHWM:"));
    gtk_widget_destroy(window);
    return finished ? 0 : 1;
}
