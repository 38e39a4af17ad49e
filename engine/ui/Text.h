#pragma once
/// A text label on the interface.
#include <string>

#include "engine/ui/Graphic.h"

namespace tl {

class Text : public Behaviour<Text, Graphic> {
  public:
    /// Where the text sits inside the element's rectangle.
    enum class Alignment {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };

    /// UTF-8.
    const std::string& text() const { return m_text; }
    void setText(std::string text) { m_text = std::move(text); }
    /// Line height in canvas units; positive (std::invalid_argument otherwise).
    int fontSize() const { return m_fontSize; }
    void setFontSize(int size);
    Alignment alignment() const { return m_alignment; }
    void setAlignment(Alignment alignment) { m_alignment = alignment; }

  private:
    std::string m_text;
    int m_fontSize = 14;
    Alignment m_alignment = Alignment::UpperLeft;
};

} // namespace tl
