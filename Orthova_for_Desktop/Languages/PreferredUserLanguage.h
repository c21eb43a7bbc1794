#pragma once

#include "Platform/ValueCoding/RawValueEnumeration.h"

#include <QString>
#include <QStringView>

#include <cstddef>

namespace Orthova {

// A language that users can name as one of their own. Its raw value is the code; the
// preferences store keeps it as the code and the native name joined by "&".
class PreferredUserLanguage : public Platform::RawValueEnumeration<PreferredUserLanguage> {
public:
    // Declaration order, which is not alphabetical: fil follows tl.
    enum Case {
        ak,
        am,
        an,
        ar,
        as,
        ast,
        be,
        bg,
        bm,
        bn,
        br,
        bs,
        ca,
        cs,
        cy,
        da,
        de,
        el,
        en,
        eo,
        es,
        et,
        eu,
        fa,
        fi,
        fj,
        fr,
        ga,
        gd,
        gl,
        gn,
        gu,
        ha,
        he,
        hi,
        hr,
        hu,
        hy,
        ia,
        id,
        ig,
        is,
        it,
        ja,
        kk,
        km,
        kn,
        ko,
        ku,
        ks,
        la,
        lg,
        lo,
        lt,
        lv,
        mg,
        mi,
        ml,
        mk,
        mn,
        mr,
        ms,
        my,
        nb,
        ne,
        nn,
        no,
        nl,
        nr,
        oc,
        or_,
        pa,
        pl,
        ps,
        pt,
        rm,
        ro,
        ru,
        rw,
        sa,
        si,
        sk,
        sl,
        so,
        sr,
        ss,
        st,
        sv,
        ta,
        te,
        th,
        tl,
        fil,
        tr,
        ts,
        tt,
        uk,
        ur,
        uz,
        ve,
        vi,
        yo,
        zh,
        zu,
    };
    static constexpr std::size_t caseCount = zu + 1;

    constexpr PreferredUserLanguage(Case value) : m_case(value) {}

    constexpr Case value() const { return m_case; }
    // The code: "de", "fil", ...
    static QStringView rawValueOf(Case value);
    // The language's name in that language: "Deutsch", "Filipino", ...
    QString nativeName() const;

    friend constexpr bool operator==(PreferredUserLanguage, PreferredUserLanguage) = default;

private:
    Case m_case;
};

}  // namespace Orthova
