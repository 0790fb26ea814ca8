// The peer the 835 analysis is set against: x12-parser's streaming parse of one file, every segment
// taken from the stream and counted, nothing else. Prints the segment count, the seconds from the
// first read to the last segment and the processor seconds node spent meanwhile (user and system,
// all its threads); the start of node itself is not counted.
// Usage: node x12_parser_parse.js <folder holding node_modules> <file>
'use strict';
const path = require('node:path');
const { createReadStream } = require('node:fs');
const { createRequire } = require('node:module');
// Resolved from the folder it was installed into, as a script of that folder would resolve it.
const { X12parser } = createRequire(path.join(process.argv[2], 'peer.js'))('x12-parser');

const fail = (error) => {
    console.error(error.message);
    process.exit(1);
};
const start = process.hrtime.bigint();
const startCpu = process.cpuUsage();
let segments = 0;
const parser = new X12parser();
parser.on('error', fail);
createReadStream(process.argv[3])
    .on('error', fail)
    .pipe(parser)
    .on('data', () => {
        ++segments;
    })
    .on('end', () => {
        const cpu = process.cpuUsage(startCpu);
        console.log(`${segments} ${Number(process.hrtime.bigint() - start) / 1e9} ${(cpu.user + cpu.system) / 1e6}`);
    });
