/*
 * Puts a page window under each tab and moves visibility and keyboard focus between pages as the
 * selection changes. A tab picked by the user arrives as two signals from TabControl:
 * onUserChanging stores the focus and hides the old page, then onUserChanged shows the new one.
 * selectPage does that work itself, since setCurrentIndex emits no signal. Three vectors run in
 * parallel by page index, and their guarded pointers turn null when a widget is deleted elsewhere.
 */
#include "ui/platform/page_tab_ctrl.h"

#include <QApplication>

namespace orbilo {

namespace {
bool isInside(const QWidget* widget, const QWidget* container) {
    return widget && container && (widget == container || container->isAncestorOf(widget));
}

QWidget* firstChildWindow(QWidget* page) {
    return page->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
}
}  // namespace

CPageTabCtrl::CPageTabCtrl(QWidget* parent, int id, const QRect& rect, TabSide side)
    : TabControl(parent, id, rect, side) {
    connect(this, &TabControl::selectionChanging, this, &CPageTabCtrl::onUserChanging);
    connect(this, &TabControl::selectionChanged, this, &CPageTabCtrl::onUserChanged);
    // Whenever the focus moves inside the shown page, that control is the
    // one to return to.
    connect(qApp, &QApplication::focusChanged, this, &CPageTabCtrl::onFocusChanged);
}

// Unparents the pages first, as the QWidget destructor would delete children still attached.
// Overrides of onPageRemoved in a subclass are not reached from here.
CPageTabCtrl::~CPageTabCtrl() { removeAllPages(); }

QWidget* CPageTabCtrl::page(int index) const {
    return index >= 0 && index < pageCount() ? pages_[index].data() : nullptr;
}

QWidget* CPageTabCtrl::focusWindow(int index) const {
    return index >= 0 && index < pageCount() ? focusWindows_[index].data() : nullptr;
}

bool CPageTabCtrl::onPageAdded(int, int32_t) { return true; }
void CPageTabCtrl::onPageSelected(int, int32_t) {}
void CPageTabCtrl::onPageLeaving(int, int32_t) {}
void CPageTabCtrl::onPageRemoved(int, int32_t) {}

int CPageTabCtrl::addPage(const QString& title, int32_t value, QWidget* window) {
    const int index = insertItem(itemCount(), title);
    if (index < 0) return -1;
    if (!window) {
        deleteItem(index);
        return -1;
    }
    pages_.emplace_back(window);
    values_.push_back(value);
    window->setParent(this);
    window->hide();
    if (!rect().isEmpty()) placePage(index);
    // The page and its value are stored already, so an onPageAdded override can ask for them.
    focusWindows_.emplace_back(onPageAdded(index, value) ? firstChildWindow(window) : QApplication::focusWidget());
    // The first tab becomes current on insertion without a signal, so its page is shown here.
    if (index == 0) window->show();
    return index;
}

bool CPageTabCtrl::selectPage(int index) {
    if (index < 0 || index >= pageCount()) return false;
    const int selected = currentIndex();
    if (index == selected) return true;
    // Has to come before hide(), which takes the focus out of the page. onPageLeaving and
    // onPageSelected do not run on this path.
    rememberFocus(selected);
    if (QWidget* old = page(selected)) old->hide();
    setCurrentIndex(index);
    placePage(index);
    if (QWidget* now = page(index)) now->show();
    giveFocus(index);
    return true;
}

void CPageTabCtrl::removeAllPages() {
    for (int i = pageCount() - 1; i >= 0; --i) {
        onPageRemoved(i, values_[i]);
        QWidget* window = pages_[i];
        if (!window) continue;
        window->hide();
        window->setParent(nullptr);
    }
    pages_.clear();
    focusWindows_.clear();
    values_.clear();
}

void CPageTabCtrl::placePage(int index) {
    QWidget* window = page(index);
    const QRect tab = itemRect(index);
    if (!window || tab.isNull()) return;
    window->setGeometry(placePageRect(size(), side(), tab.size(), rowCount()));
}

void CPageTabCtrl::rememberFocus(int index) {
    QWidget* focus = QApplication::focusWidget();
    // Only a control of that page can take the focus back there.
    if (index >= 0 && index < pageCount() && isInside(focus, page(index))) focusWindows_[index] = focus;
}

void CPageTabCtrl::giveFocus(int index) {
    if (QWidget* target = focusWindow(index)) target->setFocus();
}

void CPageTabCtrl::onUserChanging() {
    const int index = currentIndex();
    if (index < 0 || index >= pageCount()) return;
    // The current index is still the old tab here, and the hook runs before its page is hidden.
    onPageLeaving(index, values_[index]);
    rememberFocus(index);
    if (QWidget* window = page(index)) window->hide();
}

void CPageTabCtrl::onUserChanged() {
    const int index = currentIndex();
    if (index < 0 || index >= pageCount()) return;
    giveFocus(index);
    placePage(index);
    page(index)->show();
    onPageSelected(index, values_[index]);
}

void CPageTabCtrl::focusInEvent(QFocusEvent* event) {
    TabControl::focusInEvent(event);
    // Focus on the tab strip goes on to the page's remembered control; with none, it stays on the
    // strip.
    giveFocus(currentIndex());
}

void CPageTabCtrl::resizeEvent(QResizeEvent* event) {
    TabControl::resizeEvent(event);
    for (int i = 0; i < pageCount(); ++i) placePage(i);
}

// Runs for focus changes anywhere in the application; rememberFocus drops those outside the
// current page.
void CPageTabCtrl::onFocusChanged() { rememberFocus(currentIndex()); }

}  // namespace orbilo
