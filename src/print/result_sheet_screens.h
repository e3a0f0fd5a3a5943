#pragma once
// The result sheets in programme form: the booklet's screen printing results. Form33 is the
// eight-heat edition, Form76 the ten-heat edition.

#include "print/booklet_screen.h"
#include "print/result_sheet_edition.h"
#include "print/result_sheet_page.h"

namespace print {

class Form33 : public BookletScreen {
public:
    explicit Form33(QWidget* parent = nullptr)
        : BookletScreen(booklet::eightHeatResultEdition(), parent, booklet::resultSheetDrawer())
    {
    }
};

class Form76 : public BookletScreen {
public:
    explicit Form76(QWidget* parent = nullptr)
        : BookletScreen(booklet::tenHeatResultEdition(), parent, booklet::resultSheetDrawer())
    {
    }
};

} // namespace print
