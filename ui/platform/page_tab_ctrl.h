#pragma once
// A tab control that hosts one page window per tab and shows the page of the
// selected tab inside its area. It remembers, per page, the control inside
// it that last had the keyboard focus, so that switching tabs, and leaving
// the control and coming back, put the focus back where it was.
#include <QPointer>
#include <cstdint>
#include <vector>

#include "ui/platform/tab_control.h"

namespace orbilo {

class CPageTabCtrl : public TabControl {
    Q_OBJECT
public:
    CPageTabCtrl(QWidget* parent, int id, const QRect& rect, TabSide side = TabSide::Top);
    ~CPageTabCtrl() override;

    // Adds an existing window, which becomes a child of the control, as the
    // page of a new last tab; the new index, or -1. The caller keeps owning it.
    int addPage(const QString& title, int32_t value, QWidget* window);
    // Shows the page of that tab; false for an index past the last tab.
    bool selectPage(int index);
    // Takes the pages off the control, last to first; each is left to its
    // owner, hidden and unparented.
    void removeAllPages();

    int pageCount() const { return static_cast<int>(pages_.size()); }
    QWidget* page(int index) const;
    QWidget* focusWindow(int index) const;
    int32_t value(int index) const { return values_.at(index); }

protected:
    // true: a new page's first child takes its focus first; false: whatever has the focus now.
    virtual bool onPageAdded(int index, int32_t value);
    virtual void onPageSelected(int index, int32_t value);
    virtual void onPageLeaving(int index, int32_t value);
    virtual void onPageRemoved(int index, int32_t value);

    void focusInEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placePage(int index);
    void rememberFocus(int index);
    void giveFocus(int index);
    void onUserChanging();
    void onUserChanged();
    void onFocusChanged();

    std::vector<QPointer<QWidget>> pages_;
    std::vector<QPointer<QWidget>> focusWindows_;
    std::vector<int32_t> values_;
};

}  // namespace orbilo
