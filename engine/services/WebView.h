#pragma once
/// The platform web-view activity, as a local stand-in: short toasts at the bottom of the
/// screen, and the exit and more-games views, which the game preloads with a link and shows
/// later. The views are cards drawn over the game; their link buttons open the link with the
/// desktop's handler. Only http and https links are ever opened.
///
/// Opening a link goes through the opener: by default it opens the desktop's handler
/// (`xdg-open`, the link as its one argument, no shell) when the game runs in a window, and
/// only logs the link otherwise (headless runs, screenshots, tests). Tests install their own.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/EngineSystem.h"

namespace tl {

class Engine;
class GameObject;
class Text;

class WebView : public EngineSystem {
  public:
    /// Seconds a toast stays up (real time).
    static constexpr double kToastSeconds = 2.5;
    using UrlOpener = std::function<bool(const std::string& url)>;

    explicit WebView(Engine& engine);
    ~WebView() override;

    /// Shows a short message; a newer toast replaces one still up.
    void showToast(const std::string& message);
    bool toastShowing() const;
    /// The text of the toast up, or "".
    std::string toastText() const;

    /// Remembers the exit view's link for showExitView.
    void preloadExitView(const std::string& url) { m_exitUrl = url; }
    /// The exit view: "Quit" ends the game, "Stay" closes the view, the link opens the page.
    void showExitView();
    /// Remembers the more-games view's link for showMoreGamesView.
    void preloadMoreGamesView(const std::string& url) { m_moreGamesUrl = url; }
    /// The more-games view for this application (its identifier is shown and added to the link
    /// as the `id` query parameter).
    void showMoreGamesView(const std::string& applicationId);
    bool viewShowing() const;
    /// The link the view up would open ("" when none).
    const std::string& viewLink() const { return m_viewLink; }
    /// What the view's link button does.
    void openViewLink();
    /// What the view's close ("Stay") button does.
    void closeView();

    /// Opens an http or https link; anything else is refused with an error line. True when the
    /// opener took it.
    bool openUrl(const std::string& url);
    void setUrlOpener(UrlOpener opener) { m_opener = std::move(opener); }
    /// Every link handed to the opener this run, oldest first.
    const std::vector<std::string>& openedUrls() const { return m_opened; }

    /// Whether a link is an http or https URL with a host and no spaces or control bytes.
    static bool isWebUrl(std::string_view url);
    /// Starts `xdg-open url` without a shell and without waiting for it; false when the link is
    /// not a web link or the program could not be started.
    static bool openWithDesktop(const std::string& url);

    void afterUpdate() override;

  private:
    void openView(const std::string& title, const std::string& link, const std::string& linkCaption,
                  bool offersQuit);

    Engine& m_engine;
    UrlOpener m_opener;
    std::vector<std::string> m_opened;
    std::string m_exitUrl, m_moreGamesUrl, m_viewLink;
    Ref<GameObject> m_toast;
    Ref<Text> m_toastText;
    double m_toastLeft = 0.0;
    Ref<GameObject> m_view;
};

} // namespace tl
