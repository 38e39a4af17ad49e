/*
 * Shows toasts and link cards over the game and passes web links to a replaceable opener. Links
 * from the cards and from callers meet in openUrl, which checks them, records them and then calls
 * the opener. At most one card and one toast exist at a time, each held by a reference that is
 * cleared when its canvas is destroyed. The toast is counted down in afterUpdate, while a card
 * stays until it is closed or replaced.
 */
#include "engine/services/WebView.h"

#include <cctype>
#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include <SDL.h>

#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"
#include "engine/services/WebViewPanels.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// Handed to posix_spawnp so that the started program inherits the game's environment.
extern char** environ;

namespace tl {

namespace {

// A window of a real video driver: the desktop is there to open links on.
bool runsInDesktopWindow(Engine& engine) {
    // A missing renderer or one without a context means there is no window, so the video driver is
    // not even asked.
    const Renderer* renderer = engine.findSystem<Renderer>();
    if (!renderer || !renderer->hasContext()) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return false;
    const std::string_view name = driver;
    return name != "offscreen" && name != "dummy";
}

// Appends one query parameter, percent-encoding each byte of the value outside letters, digits and
// ". _ - ~". A space (0x20) becomes "%20", its high and low four bits each picking a hex digit.
// The key is added as it is, so it must need no encoding.
std::string withQuery(const std::string& url, const std::string& key, const std::string& value) {
    std::string encoded;
    for (unsigned char c : value) {
        if (std::isalnum(c) || c == '.' || c == '_' || c == '-' || c == '~') {
            encoded += static_cast<char>(c);
        } else {
            static const char* hex = "0123456789ABCDEF";
            encoded += '%';
            encoded += hex[c >> 4];
            encoded += hex[c & 15];
        }
    }
    // A link that already has a query continues it with '&'; otherwise '?' starts one.
    const char sep = url.find('?') == std::string::npos ? '?' : '&';
    return url + sep + key + '=' + encoded;
}

} // namespace

WebView::WebView(Engine& engine) : m_engine(engine) {
    // The default opener decides at each call whether there is a desktop. Without one it logs the
    // link and returns true, so openUrl reports success in headless runs too.
    m_opener = [this](const std::string& url) {
        if (runsInDesktopWindow(m_engine)) return openWithDesktop(url);
        m_engine.log().info("open URL (no desktop to open it on): " + url);
        return true;
    };
}

WebView::~WebView() = default;

bool WebView::isWebUrl(std::string_view url) {
    std::string_view rest;
    auto startsWith = [&](std::string_view prefix) {
        if (url.size() < prefix.size()) return false;
        for (std::size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        rest = url.substr(prefix.size());
        return true;
    };
    if (!startsWith("https://") && !startsWith("http://")) return false;
    // Rejects spaces, control bytes and DEL anywhere in the link. The unsigned type matters: as a
    // signed char, bytes from 0x80 up would be negative and fail the first test.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    // The host part ends at the first '/', '?' or '#', or at the end of the link. It may not be
    // empty or begin with a port or user separator.
    const std::size_t hostEnd = rest.find_first_of("/?#");
    const std::string_view host = rest.substr(0, hostEnd);
    return !host.empty() && host.front() != ':' && host.front() != '@';
}

// Checks the link itself because it is public and can be called without going through openUrl.
bool WebView::openWithDesktop(const std::string& url) {
    if (!isWebUrl(url)) return false;
    std::string program = "xdg-open";
    std::string argument = url;
    // argv needs writable, null-terminated strings, hence the local copies; the list ends with a
    // null pointer. The link stays a single argument and is not parsed by a shell.
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) return false;
    // Some desktops keep xdg-open running as long as the browser: reap it off the main thread
    // so the game never waits for it and no zombie is left behind.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

bool WebView::openUrl(const std::string& url) {
    if (!isWebUrl(url)) {
        m_engine.log().error("refused to open a link that is not http or https: \"" + url + "\"");
        return false;
    }
    // Recorded before the opener runs, so the list also holds links the opener then failed to
    // open. Refused links never get here.
    m_opened.push_back(url);
    return m_opener ? m_opener(url) : false;
}

void WebView::showToast(const std::string& message) {
    // A toast still up is reused: only its text changes and its time starts again at the full 2.5
    // seconds.
    if (!m_toast) {
        GameObject* canvas = panels::overlayCanvas(m_engine, "Toast", panels::kToastOrder);
        auto* box = panels::box(canvas, "ToastBox", {0.5f, 0.0f}, {0, 90}, {760, 70},
                                glm::vec4(0.15f, 0.15f, 0.15f, 0.9f));
        // Lets clicks pass through the toast to whatever lies under it.
        box->setRaycastTarget(false);
        m_toastText =
            panels::label(&box->gameObject(), "ToastText", {0.5f, 0.5f}, {0, 0}, {740, 60}, "", 28);
        m_toast = canvas;
    }
    if (Text* t = m_toastText.get()) t->setText(message);
    m_toastLeft = kToastSeconds;
    m_engine.log().info("toast: " + message);
}

bool WebView::toastShowing() const {
    return m_toast.get() != nullptr && m_toastLeft > 0.0;
}

std::string WebView::toastText() const {
    const Text* t = m_toastText.get();
    return toastShowing() && t ? t->text() : std::string();
}

// Builds the one card used by both views. An empty link shows "(no page)" and gets no link button.
// With offersQuit the card has "Quit" and "Stay", otherwise a corner "X".
void WebView::openView(const std::string& title, const std::string& link,
                       const std::string& linkCaption, bool offersQuit) {
    // Has to come before m_viewLink is set, because closing clears it. For the same reason link
    // must not refer to m_viewLink itself.
    closeView();
    m_viewLink = link;
    GameObject* canvas = panels::overlayCanvas(m_engine, "WebView", panels::kCardOrder);
    panels::backdrop(canvas, glm::vec4(0.96f, 0.96f, 0.96f, 1));
    panels::label(canvas, "Title", {0.5f, 0.5f}, {0, 160}, {1000, 80}, title, 56)
        ->setColor(glm::vec4(0.1f, 0.1f, 0.1f, 1));
    panels::label(canvas, "Link", {0.5f, 0.5f}, {0, 70}, {1150, 44},
                  link.empty() ? "(no page)" : link, 24)
        ->setColor(glm::vec4(0.2f, 0.3f, 0.6f, 1));
    if (!link.empty())
        panels::button(canvas, "OpenLink", {0.5f, 0.5f}, {0, -40}, {360, 80}, linkCaption,
                       [this] { openViewLink(); });
    if (offersQuit) {
        panels::button(canvas, "Quit", {0.5f, 0.5f}, {-150, -170}, {240, 80}, "Quit",
                       [this] { m_engine.quit(); });
        panels::button(canvas, "Stay", {0.5f, 0.5f}, {150, -170}, {240, 80}, "Stay",
                       [this] { closeView(); });
    } else {
        panels::button(canvas, "Close", {1.0f, 1.0f}, {-30, -30}, {80, 80}, "X",
                       [this] { closeView(); });
    }
    m_view = canvas;
}

void WebView::showExitView() {
    openView("Leave the game?", m_exitUrl, "Visit the page", true);
}

void WebView::showMoreGamesView(const std::string& applicationId) {
    // Without a preloaded link the result stays empty instead of becoming a bare query; without an
    // identifier the link is used unchanged.
    const std::string link = m_moreGamesUrl.empty() || applicationId.empty()
                                 ? m_moreGamesUrl
                                 : withQuery(m_moreGamesUrl, "id", applicationId);
    openView("More games", link, "Open the store", false);
}

bool WebView::viewShowing() const {
    return m_view.get() != nullptr;
}

void WebView::openViewLink() {
    if (viewShowing() && !m_viewLink.empty()) openUrl(m_viewLink);
}

void WebView::closeView() {
    if (GameObject* v = m_view.get()) m_engine.destroy(v);
    m_view = {};
    m_viewLink.clear();
}

void WebView::afterUpdate() {
    if (m_toastLeft <= 0.0) return;
    // Uses unscaled time, so slowing or pausing the game's time does not keep the toast up. With
    // frames of 0.25 s, the tenth call brings 2.5 down to 0 and removes it.
    m_toastLeft -= m_engine.time().unscaledDeltaTime();
    if (m_toastLeft > 0.0) return;
    if (GameObject* t = m_toast.get()) m_engine.destroy(t);
    m_toast = {};
    m_toastText = {};
}

} // namespace tl
