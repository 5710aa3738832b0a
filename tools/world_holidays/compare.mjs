// Compares the days off of every shipped holiday file, as ZELO resolves them, with the public
// holidays of date-holidays (half days left out), year by year, Monday to Saturday, and fails
// on every difference that known-differences.txt does not list with its reason.
//
//     node compare.mjs --zelo PATH/zelo [--years 1990-2099] [--coverage 2000-2060] [--list] [CODE...]
//     node compare.mjs --self ...     resolves the files with the generator's own resolver
//
// --list prints every difference found in the list's format (to start or renew the list);
// --coverage prints the countries and regions whose days off agree in every year of the range.
import fs from 'node:fs'
import os from 'node:os'
import path from 'node:path'
import { execFile } from 'node:child_process'
import { fileURLToPath } from 'node:url'
import Holidays from 'date-holidays'
import * as cal from './calendars.mjs'
import * as zr from './rules.mjs'
import { candidatesOfYear, sourceGroups } from './generate.mjs'

const here = path.dirname(fileURLToPath(import.meta.url))
const top = path.resolve(here, '..', '..')

function parseArgs(argv) {
    const o = { years: [1990, 2099], codes: [] }
    for (let i = 0; i < argv.length; i++) {
        const a = argv[i]
        const range = (t) => t.split('-').map(Number)
        if (a === '--zelo') o.zelo = argv[++i]
        else if (a === '--self') o.self = true
        else if (a === '--years') o.years = range(argv[++i])
        else if (a === '--coverage') o.coverage = range(argv[++i])
        else if (a === '--list') o.list = true
        else o.codes.push(a)
    }
    return o
}

// Every shipped file with the source's country, state and region it stands for.
export function shippedFiles() {
    const files = []
    const world = path.join(top, 'data/holidays/world')
    for (const name of fs.readdirSync(world).sort()) {
        if (!name.startsWith('FEIERTAG.')) continue
        const code = name.slice(9)
        const [country, state, ...region] = code.split('-')
        files.push({ code, file: path.join(world, name), args: [country, state, region.length ? region.join('-') : undefined].filter(Boolean) })
    }
    const own = path.join(top, 'data/holidays')
    for (const name of fs.readdirSync(own).sort()) {
        if (!name.startsWith('FEIERTAG.')) continue
        const region = name.slice(9)
        const args = region === 'AT' ? ['AT'] : region.startsWith('CH-') ? ['CH', region.slice(3)] : ['DE', region]
        files.push({ code: name, file: path.join(own, name), args })
    }
    return files
}

// A holiday on a Sunday changes no count of working days.
const isSunday = (date) => cal.weekday(cal.dayNumber(...date.split('-').map(Number))) === 7

const iso = (n) => {
    const { year, month, day } = cal.fromDayNumber(n)
    return `${year}-${String(month).padStart(2, '0')}-${String(day).padStart(2, '0')}`
}

// The source's days off by year: public holidays that do not start at noon or later, every
// day of a holiday of several days.
function sourceDaysOff(args, first, last) {
    const hd = new Holidays(...args)
    const byYear = new Map()
    for (let y = first - 1; y <= last; y++) {
        for (const h of hd.getHolidays(y)) {
            if (h.type !== 'public' || h.date.slice(11, 16) >= '12:00') continue
            const [yy, mm, dd] = h.date.slice(0, 10).split('-').map(Number)
            const span = Math.max(1, Math.round((h.end - h.start) / 864e5))
            for (let i = 0; i < span; i++) {
                const n = cal.dayNumber(yy, mm, dd) + i
                const year = cal.yearOf(n)
                if (year < first || year > last) continue
                if (!byYear.has(year)) byYear.set(year, new Map())
                if (!byYear.get(year).has(iso(n))) byYear.get(year).set(iso(n), h.name)
            }
        }
    }
    return byYear
}

// One shell per file runs "zelo feiertage YEAR --datei FILE --format json" for every year;
// the answers are one JSON object per year.
function runZelo(zelo, file, first, last) {
    const script = 'y=$2; while [ "$y" -le "$3" ]; do "$0" feiertage "$y" --datei "$1" --format json || exit 1; y=$((y + 1)); done'
    return new Promise((resolve, reject) => {
        execFile('/bin/sh', ['-c', script, zelo, file, String(first), String(last)], { maxBuffer: 1 << 28, env: { ...process.env, LANG: 'C.UTF-8' } }, (err, stdout, stderr) => {
            if (err) return reject(new Error(`${file}: ${stderr || err.message}`))
            const years = new Map()
            for (const part of stdout.split(/\n(?=\{"jahr")/)) {
                const out = JSON.parse(part)
                years.set(out.jahr, new Map(out.feiertage.filter((h) => h.arbeitsfrei && h.datum).map((h) => [h.datum, h.name])))
            }
            resolve(years)
        })
    })
}

async function pool(tasks, width) {
    const results = new Array(tasks.length)
    let next = 0
    await Promise.all(Array.from({ length: width }, async () => {
        while (next < tasks.length) {
            const i = next++
            results[i] = await tasks[i]()
        }
    }))
    return results
}

// known-differences.txt, one difference a line: CODE | YEARS | DAY | SIDE | REASON. CODE
// may end in *; YEARS is YYYY or YYYY-YYYY; DAY is MM-DD, * (any), I (a day of an Islamic
// rule of the file) or the start of the holiday's name (ZELO's for +, the source's for -);
// SIDE is + (only ZELO has the day off), - (only the source) or *.
export function readKnown(file) {
    const entries = []
    for (const line of fs.readFileSync(file, 'utf8').split('\n')) {
        if (!line.trim() || line.startsWith('#')) continue
        const [code, years, day, side, reason] = line.split('|').map((f) => f.trim())
        const [from, to] = years.split('-').map(Number)
        entries.push({ code, from, to: to ?? from, day, side, reason, used: 0, line })
    }
    return entries
}

const dayMatches = (e, d) =>
    e.day === '*' || e.day === d.date.slice(5) || (e.day === 'I' && d.islamic) || (e.day !== 'I' && !/^\d\d-\d\d$/.test(e.day) && d.name.startsWith(e.day))
const matches = (e, d) =>
    (e.code.endsWith('*') ? d.code.startsWith(e.code.slice(0, -1)) : e.code === d.code) &&
    d.year >= e.from && d.year <= e.to && dayMatches(e, d) && (e.side === '*' || e.side === d.side)

// Whether the source's days off of the years a..b could be written with the three kinds of
// rule of old (O, K, F in every year, no years, no moves, at most 30 rules).
function writableBefore(args, a, b) {
    let rules = 0
    for (const g of sourceGroups(new Holidays(...args))) {
        if (!g.dayOff) continue
        const years = []
        for (let y = a; y <= b; y++) years.push(y)
        if (!years.some((y) => g.dates.has(y))) continue
        let common
        for (const y of years) {
            const sunday = (c) => zr.baseDays(c, y).every((n) => cal.weekday(n) === 7)
            if (!g.dates.has(y)) {
                if (common) common = new Map([...common].filter(([, c]) => sunday(c)))
                continue
            }
            const cands = new Map([...candidatesOfYear(g.dates.get(y), y, []).entries()].filter(([, c]) => 'OKF'.includes(c.kind)))
            common = common ? new Map([...common].filter(([k]) => cands.has(k))) : cands
            if (!common.size) return false
        }
        if (!common || !common.size) return false
        rules++
    }
    return rules <= 30
}

async function main() {
    const o = parseArgs(process.argv.slice(2))
    if (!o.zelo && !o.self) {
        console.error('usage: node compare.mjs --zelo PATH/zelo | --self [--years A-B] [--coverage A-B] [--list] [CODE...]')
        process.exit(2)
    }
    const [first, last] = o.years
    const wanted = (f, c) => (c.endsWith('*') ? f.code.startsWith(c.slice(0, -1)) : f.code === c || f.code.startsWith(c + '-'))
    const files = shippedFiles().filter((f) => !o.codes.length || o.codes.some((c) => wanted(f, c)))
    const known = readKnown(path.join(here, 'known-differences.txt'))
    const differences = []
    const width = Math.max(1, Math.min(8, os.cpus().length))
    const years = []
    for (let y = first; y <= last; y++) years.push(y)
    const resolved = o.self ? [] : await pool(files.map((f) => () => runZelo(o.zelo, f.file, first, last)), width)
    files.forEach((f, fileIndex) => {
        const source = sourceDaysOff(f.args, first, last)
        const rules = zr.parseRuleFile(fs.readFileSync(f.file))
        const ours = years.map((y) => (o.self ? zr.daysOff(rules, y) : resolved[fileIndex].get(y)))
        const islamicRules = rules.filter((r) => r.kind === 'T' && r.calendar === 'I')
        years.forEach((y, i) => {
            const theirs = source.get(y) ?? new Map()
            const islamic = zr.daysOff(islamicRules, y)
            for (const [date, name] of ours[i]) {
                if (isSunday(date)) continue
                if (!theirs.has(date)) differences.push({ code: f.code, year: y, date, side: '+', name, islamic: islamic.has(date) })
            }
            for (const [date, name] of theirs) if (!isSunday(date) && !ours[i].has(date)) differences.push({ code: f.code, year: y, date, side: '-', name })
        })
    })
    const unknown = []
    for (const d of differences) {
        const e = known.find((k) => matches(k, d))
        if (e) e.used++
        else unknown.push(d)
    }
    if (o.list) for (const d of differences) console.log(`${d.code} | ${d.year} | ${d.date.slice(5)} | ${d.side} | ${d.name}`)
    if (o.coverage) {
        const [a, b] = o.coverage
        const agree = files.filter((f) => !differences.some((d) => d.code === f.code && d.year >= a && d.year <= b))
        console.log(`agree in every year ${a}-${b}: ${agree.length} of ${files.length}`)
        console.log(agree.map((f) => f.code).join(' '))
        const world = files.filter((f) => !f.code.startsWith('FEIERTAG.'))
        const before = world.filter((f) => writableBefore(f.args, a, b))
        const countries = (list) => list.filter((f) => f.args.length === 1).length
        console.log(`countries: ${countries(before)} of ${countries(world)} could be written before, ` +
            `${countries(agree.filter((f) => world.includes(f)))} agree now`)
        console.log(`states and regions: ${before.length - countries(before)} of ${world.length - countries(world)} could be written before, ` +
            `${agree.filter((f) => world.includes(f)).length - countries(agree.filter((f) => world.includes(f)))} agree now`)
    }
    for (const d of unknown) console.log(`difference: ${d.code} ${d.date} ${d.side === '+' ? 'only ZELO' : 'only date-holidays'}: ${d.name}`)
    console.log(`${files.length} files, ${first}-${last}: ${differences.length} differences, ${differences.length - unknown.length} known, ${unknown.length} not known`)
    const failed = new Set(unknown.map((d) => d.code)).size
    console.log(`holidays: ${files.length - failed} passed, ${failed} failed`)
    process.exit(unknown.length ? 1 : 0)
}

if (process.argv[1] === fileURLToPath(import.meta.url)) await main()
