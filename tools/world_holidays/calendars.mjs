// Day numbers and the other calendars, shared by the generator and the comparison.
// A day number counts days from 1 January 1970; the calendars of the rules are lists of
// month starts as day numbers.
import { CalendarChinese } from 'date-chinese'
import * as jalaali from 'jalaali-js'
import { calendar as hijriTable } from './node_modules/date-holidays-parser/src/internal/hijri-calendar.js'
import { calendar as hebrewTable } from './node_modules/date-holidays-parser/src/internal/hebrew-calendar.js'

export const FirstYear = 1901
export const LastYear = 2099
export const WeekdayNames = ['MO', 'DI', 'MI', 'DO', 'FR', 'SA', 'SO']

export const dayNumber = (y, m, d) => Math.round(Date.UTC(y, m - 1, d) / 864e5)
export function fromDayNumber(n) {
    const t = new Date(n * 864e5)
    return { year: t.getUTCFullYear(), month: t.getUTCMonth() + 1, day: t.getUTCDate() }
}
// 1 = Monday .. 7 = Sunday
export const weekday = (n) => ((((n + 3) % 7) + 7) % 7) + 1
export const yearOf = (n) => fromDayNumber(n).year

export function gregorianEaster(y) {
    const a = y % 19, b = Math.floor(y / 100), c = y % 100, d = Math.floor(b / 4), e = b % 4
    const f = Math.floor((b + 8) / 25), g = Math.floor((b - f + 1) / 3)
    const h = (19 * a + b - d - g + 15) % 30, i = Math.floor(c / 4), k = c % 4
    const l = (32 + 2 * e + 2 * i - h - k) % 7, m = Math.floor((a + 11 * h + 22 * l) / 451)
    const month = Math.floor((h + l - 7 * m + 114) / 31), day = ((h + l - 7 * m + 114) % 31) + 1
    return dayNumber(y, month, day)
}

// Julian computus, given as a Gregorian day (13 days apart from 1900 to 2099).
export function orthodoxEaster(y) {
    const a = y % 4, b = y % 7, c = y % 19, d = (19 * c + 15) % 30, e = (2 * a + 4 * b - d + 34) % 7
    const month = Math.floor((d + e + 114) / 31), day = ((d + e + 114) % 31) + 1
    return dayNumber(y, month, day) + 13
}

// The first Sunday of Advent: the fourth Sunday before Christmas.
export function firstAdvent(y) {
    const christmas = dayNumber(y, 12, 25)
    const back = weekday(christmas) % 7 // days back to the Sunday on or before
    return christmas - (back === 0 ? 7 : back) - 21
}

// --- Islamic months: the source's table where it has one, the tabular calendar outside it.

// Tabular Islamic calendar (civil epoch, 16 July 622 Julian), used before and after the
// source's table, a day earlier: the source's months begin a day before the tabular ones
// in most months, so the two join without a jump.
function tabularIslamicStart(hy, hm) {
    const epoch = dayNumber(622, 7, 19) // 16 July 622 Julian is 19 July proleptic Gregorian
    return epoch - 1 + (hy - 1) * 354 + Math.floor((3 + 11 * hy) / 30) + 29 * (hm - 1) + Math.floor(hm / 2)
}

function mappedStarts(table) {
    // table[gyear][month - 1] = [gmonth0, gday, yearOffset, ...]
    const starts = []
    for (const key of Object.keys(table)) {
        const gy = Number(key)
        if (Number.isNaN(gy)) continue
        table[key].forEach((entry, index) => {
            if (!entry) return
            for (let i = 0; i < entry.length; i += 3) {
                starts.push({ month: index + 1, year: table.year + entry[i + 2], start: dayNumber(gy, entry[i] + 1, entry[i + 1]) })
            }
        })
    }
    starts.sort((a, b) => a.start - b.start)
    const seen = new Set()
    return starts.filter((s) => {
        const k = `${s.year}/${s.month}`
        if (seen.has(k)) return false
        seen.add(k)
        return true
    })
}

export const IslamicFirstYear = 1317
export const IslamicLastYear = 1528
export const sourceIslamic = mappedStarts(hijriTable)
export const sourceIslamicRange = [sourceIslamic[0].start, sourceIslamic[sourceIslamic.length - 1].start]

export function islamicMonthStarts() {
    const bySource = new Map(sourceIslamic.map((s) => [`${s.year}/${s.month}`, s.start]))
    const out = []
    for (let hy = IslamicFirstYear; hy <= IslamicLastYear; hy++) {
        for (let hm = 1; hm <= 12; hm++) {
            const fromSource = bySource.get(`${hy}/${hm}`)
            out.push({ year: hy, month: hm, start: fromSource ?? tabularIslamicStart(hy, hm), fromSource: fromSource !== undefined })
        }
    }
    return out
}

export const hebrewMonthStarts = () => mappedStarts(hebrewTable)
export const sourceHebrewRange = (() => {
    const s = mappedStarts(hebrewTable)
    return [s[0].start, s[s.length - 1].start]
})()

// --- Chinese months and solar terms (China time), computed as the source computes them.
const chinese = new CalendarChinese()
const chineseDay = (jde) => {
    const g = chinese.fromJDE(jde).toGregorian()
    return dayNumber(g.year, g.month, g.day)
}

export function chineseYears(first, last) {
    const years = []
    for (let gy = first; gy <= last; gy++) {
        const [cycle, year] = chinese.fromJDE(chinese.newYear(gy)).get()
        const months = []
        for (let month = 1; month <= 12; month++) {
            for (const leap of [false, true]) {
                chinese.set(cycle, year, month, leap, 1)
                const start = chineseDay(chinese.toJDE())
                // a leap month that the year lacks comes back as another month
                const back = chinese.fromJDE(chinese.toJDE()).get()
                if (back[2] !== month || back[3] !== leap) continue
                months.push({ month, leap, start })
            }
        }
        months.sort((a, b) => a.start - b.start)
        const leapIndex = months.findIndex((m) => m.leap)
        years.push({ year: gy, leapAfter: leapIndex < 0 ? 0 : months[leapIndex - 1].month, months })
    }
    return years
}

// Term 1 (Lichun) .. 24 (Dahan) of Gregorian year gy; the source counts terms 23 and 24 to
// the year before, so they are taken from there to stay inside gy.
export function solarTerms(gy) {
    const out = []
    for (let t = 1; t <= 24; t++) out.push(chineseDay(chinese.solarTerm(t, t >= 23 ? gy - 1 : gy)))
    return out
}

// --- Persian (Solar Hijri) and Bengali (Bangladesh's revised calendar) months.
export function persianMonthStarts(first, last) {
    const out = []
    for (let jy = first - 622; jy <= last - 620; jy++) {
        for (let jm = 1; jm <= 12; jm++) {
            const g = jalaali.toGregorian(jy, jm, 1)
            out.push({ year: jy, month: jm, start: dayNumber(g.gy, g.gm, g.gd) })
        }
    }
    return out
}

// Bangladesh's calendar as revised in 2019, as the program counts it in every year: 1 Boishakh
// on 14 April, six months of 31 days, then 30, Falgun 29 days or 30 in a leap year, Chaitra 30.
export function bengaliMonthStarts(first, last) {
    const out = []
    for (let gy = first - 1; gy <= last + 1; gy++) {
        const leap = (gy + 1) % 4 === 0 && ((gy + 1) % 100 !== 0 || (gy + 1) % 400 === 0)
        let start = dayNumber(gy, 4, 14)
        for (let bm = 1; bm <= 12; bm++) {
            out.push({ year: gy - 593, month: bm, start })
            start += bm <= 6 ? 31 : bm === 11 ? (leap ? 30 : 29) : 30
        }
    }
    return out
}
