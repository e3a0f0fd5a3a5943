#pragma once
// A list box whose horizontal scroll bar is sized to its widest item. The client list box
// must be set first; every other member before that throws std::logic_error.

#include <QMetaObject>
#include <QPointer>
#include <QString>

class QListWidget;
class QWidget;

class ClistBox {
public:
    ClistBox() = default;
    ~ClistBox();
    ClistBox(const ClistBox&) = delete;
    ClistBox& operator=(const ClistBox&) = delete;

    void setHScroll(bool newHScroll);
    bool hScroll() const { return hScroll_; }
    void setHScrollWidth(short newHScrollWidth); // cap of the extent, 0 for none
    short hScrollWidth() const { return hScrollWidth_; }
    void setWidth(short newListBoxWidth); // visible width, in twips of the holding window
    short width() const { return width_; }

    // Accepts a list box as the client; anything else is refused with a message.
    void setClient(QWidget* newClient);
    QListWidget* client() const { return client_; }

    void AddItem(const QString& newItem);   // adds and selects it
    void RemoveItem(short removeItemIndex); // selects a neighbour
    void ClearListBox();

private:
    void UpdateHScroll();
    void applyExtent() const; // the list's scroll range: the extent less its visible width
    QListWidget& requireClient() const;
    int textWidth(const QString& text) const; // twips, with the holding window's font

    QPointer<QListWidget> client_;
    bool hasClient_ = false;
    bool hScroll_ = false;
    short hScrollWidth_ = 0;
    short width_ = 0;
    int widestItem_ = 0;
    int extent_ = 0; // pixels; 0: no horizontal scroll bar
    QMetaObject::Connection rangeWatch_; // puts the extent back after the list lays itself out
};
