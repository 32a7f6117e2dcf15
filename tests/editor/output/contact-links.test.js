import { test } from 'node:test';
import assert from 'node:assert/strict';
import { contactLinksIn } from '../../../editor/output/contact-links.js';

// Each case: printed text, and the addresses its links go to.
const CASES = [
  ['0400 000 001', ['tel:0400000001']],
  ['(02) 9365 9699', ['tel:0293659699']],
  ['Call +61 (2) 9000-0000 now', ['tel:+61290000000']],
  ['sofia@fiffany.example', ['mailto:sofia@fiffany.example']],
  ['joaquín.crew7@office-staff.example', ['mailto:joaquín.crew7@office-staff.example']],
  ['sofia.h@north.com.au / 0411 222 333', ['mailto:sofia.h@north.com.au', 'tel:0411222333']],
  ['mailto:site@office-staff.example', ['mailto:site@office-staff.example']],
  ['tel:+61 400 999 888', ['tel:+61400999888']],
  ['Mon 3 March, 6:00am, J-2291, QF401, 2024-03-01, 100 Beach Rd', []],
  ['crew1234567890@example.com', ['mailto:crew1234567890@example.com']],
];

for (const [text, expected] of CASES) {
  test(`links in "${text}"`, () => {
    const links = contactLinksIn(text);
    assert.deepEqual(links.map((link) => link.url), expected);
    for (const { start, end, url } of links) {
      const printed = text.slice(start, end);
      if (url.startsWith('mailto:')) assert.equal(printed, url.slice(7), 'the link stands over the address');
      else assert.equal(printed.replace(/\D/g, ''), url.replace(/\D/g, ''), 'the link stands over the number');
    }
  });
}
